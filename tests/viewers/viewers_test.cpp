// The two viewers, run headless through key scripts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "session.h"

namespace {

using kt::dos;

// Screen positions of the viewers' window (2, 2)-(24, 75): inside row r is screen row r + 2.
constexpr int kTop = 2, kLeft = 2;

kt::Screen shot(const kt::Sandbox& box, const std::string& name) { return box.screen(name); }

// The files the viewers read are never written, and nothing else appears.
void expectFilesUntouched(const kt::Sandbox& box, const std::string& alternatives, const std::string& criteria) {
  EXPECT_EQ(box.read("kelvalt1.dat"), alternatives);
  EXPECT_EQ(box.read("kelvattr.dat"), criteria);
  for (const char* name : {"ke_choice", "ke_rank.dat", "kelvalt.dat"}) EXPECT_FALSE(box.exists(name)) << name;
}

class Viewers : public ::testing::Test {
 protected:
  void SetUp() override {
    box.copyData({"kelvalt.dat", "kelvattr.dat"});
    std::filesystem::rename(box.path("kelvalt.dat"), box.path("kelvalt1.dat"));
    alternatives = box.read("kelvalt1.dat");
    criteria = box.read("kelvattr.dat");
  }
  kt::Sandbox box;
  std::string alternatives, criteria;
};

TEST_F(Viewers, AlternativesOnePerScreenWithTheirValues) {
  auto run = kt::runSession(box, "kelvora1", {}, "@screen a1 \"y\" @screen a2 \"n\" @screen end \"x\"");
  EXPECT_EQ(run.status, 0) << run.err;
  auto a1 = shot(box, "a1");
  EXPECT_EQ(a1.text(0, 0, 20), "icalt= 6, icattr= 6 ");
  EXPECT_EQ(a1.text(kTop, kLeft, 2), "╔═");
  EXPECT_EQ(a1.text(kTop + 1, kLeft + 1, 34), "Two rooms on the third floor of a ");
  EXPECT_EQ(a1.text(kTop + 5, kLeft + 1, 10), "Elm Court ");
  EXPECT_EQ(a1.text(kTop + 7, kLeft + 1, 12), "3 2 2 2 1 2 ");  // the name keeps its line end
  // Six criteria: rows 13 to 18, one verbal value each.
  EXPECT_EQ(a1.text(kTop + 12, kLeft + 1, 30), std::string(30, ' '));
  EXPECT_EQ(a1.text(kTop + 13, kLeft + 1, 19), "800 to 900 a month ");
  EXPECT_EQ(a1.text(kTop + 14, kLeft + 1, 23), "65 to 80 square metres ");
  EXPECT_EQ(a1.text(kTop + 18, kLeft + 1, 18), "a short walk away ");
  EXPECT_EQ(a1.attr[kTop + 13][kLeft + 1], 0x17);
  EXPECT_EQ(a1.text(kTop + 21, kLeft + 1, 31), " Would You like continue? (y/n)");
  EXPECT_EQ(a1.attr[kTop + 21][kLeft + 2], 0x71);

  auto a2 = shot(box, "a2");
  EXPECT_EQ(a2.text(kTop + 5, kLeft + 1, 10), "Riverside ");
  EXPECT_EQ(a2.text(kTop + 13, kLeft + 1, 20), "900 to 1000 a month ");
  EXPECT_FALSE(a2.contains("Elm Court"));
  EXPECT_EQ(a2.attr[kTop + 5][kLeft + 1], 0x17);

  // 'n': the window is gone and the closing text is on the bare screen.
  auto end = shot(box, "end");
  EXPECT_NE(end.text(kTop, kLeft, 1), "╔");
  EXPECT_FALSE(end.contains("Riverside"));
  EXPECT_TRUE(end.contains(" O.K. Press any key"));
  expectFilesUntouched(box, alternatives, criteria);
}

TEST_F(Viewers, OnlyLowerCaseYGoesOn) {
  for (const char* answer : {"\"Y\"", "Esc", "F1", "Enter"}) {
    auto run = kt::runSession(box, "kelvora1", {}, std::string(answer) + " @screen end \"x\"");
    EXPECT_EQ(run.status, 0) << answer << run.err;
    auto end = shot(box, "end");
    EXPECT_NE(end.text(kTop, kLeft, 1), "╔") << answer;
    EXPECT_TRUE(end.contains(" O.K. Press any key")) << answer;
  }
}

TEST_F(Viewers, AfterTheLastRecordTheClosingTextIsInsideTheWindow) {
  std::string yes;
  for (int i = 0; i < 6; ++i) yes += "\"y\" ";
  auto run = kt::runSession(box, "kelvora1", {}, yes + "@screen end \"x\"");
  EXPECT_EQ(run.status, 0) << run.err;
  auto end = shot(box, "end");
  EXPECT_EQ(end.text(kTop, kLeft, 1), "╔");
  EXPECT_TRUE(end.contains("Hill Top"));
  EXPECT_EQ(end.text(kTop + 21, kLeft + 1, 19), " O.K. Press any key");
  EXPECT_EQ(end.attr[kTop + 21][kLeft + 2], 0x17);
}

TEST_F(Viewers, FourCriteriaEndOnRowEighteenAndBadGradesShowNothing) {
  std::string alts = dos("A first\n\nFirst\n\n1 7 x 2\n\nA second\n\nSecond\n\n2 2 2 2\n\nA third\n\nThird\n\n1 1 1 1\n\n");
  std::string crits;
  for (int j = 0; j < 4; ++j) crits += std::string(j ? "\n" : "") + "About\n\nC" + std::to_string(j) + "\n\nc" + std::to_string(j) + "-one\nc" + std::to_string(j) + "-two\n";
  box.write("kelvalt1.dat", alts);
  box.write("kelvattr.dat", dos(crits));
  auto run = kt::runSession(box, "kelvora1", {}, "@screen a1 \"n\" \"x\"");
  EXPECT_EQ(run.status, 0) << run.err;
  auto a1 = shot(box, "a1");
  EXPECT_EQ(a1.text(0, 0, 19), "icalt= 3, icattr= 4");
  EXPECT_EQ(a1.text(kTop + 14, kLeft + 1, 30), std::string(30, ' '));
  EXPECT_EQ(a1.text(kTop + 15, kLeft + 1, 7), "c0-one ");
  EXPECT_EQ(a1.text(kTop + 16, kLeft + 1, 30), std::string(30, ' '));  // grade 7
  EXPECT_EQ(a1.text(kTop + 17, kLeft + 1, 30), std::string(30, ' '));  // grade 'x'
  EXPECT_EQ(a1.text(kTop + 18, kLeft + 1, 7), "c3-two ");
  expectFilesUntouched(box, alts, dos(crits));
}

TEST_F(Viewers, MissingFilesLeaveNothingToShow) {
  std::filesystem::remove(box.path("kelvalt1.dat"));
  auto run = kt::runSession(box, "kelvora1", {}, "@screen end \"x\"");
  EXPECT_EQ(run.status, 0) << run.err;
  auto end = shot(box, "end");
  EXPECT_EQ(end.text(0, 0, 20), "icalt= -1, icattr= 6");
  EXPECT_EQ(end.text(kTop + 3, kLeft + 1, 19), " O.K. Press any key");
  EXPECT_FALSE(box.exists("kelvalt1.dat"));

  std::filesystem::remove(box.path("kelvattr.dat"));
  run = kt::runSession(box, "kelvor02", {}, "@screen end \"x\"");
  EXPECT_EQ(run.status, 0) << run.err;
  end = shot(box, "end");
  EXPECT_EQ(end.text(0, 0, 39), " я не смог открыть файл \"kelvattr.dat\".");
  EXPECT_EQ(end.text(kTop + 3, kLeft + 1, 19), " O.K. Press any key");
  EXPECT_FALSE(box.exists("kelvattr.dat"));
}

TEST_F(Viewers, CriteriaOnePerScreenWithTheirScales) {
  auto run = kt::runSession(box, "kelvor02", {}, "@screen c1 \"y\" @screen c2 \"n\" \"x\"");
  EXPECT_EQ(run.status, 0) << run.err;
  auto c1 = shot(box, "c1");
  EXPECT_EQ(c1.text(0, 0, 20), std::string(20, ' '));  // no counts line
  EXPECT_EQ(c1.text(kTop + 1, kLeft + 1, 29), "What the flat costs a month, ");
  EXPECT_EQ(c1.text(kTop + 4, kLeft + 1, 5), "Rent ");
  EXPECT_EQ(c1.text(kTop + 6, kLeft + 1, 18), "up to 700 a month ");
  EXPECT_EQ(c1.text(kTop + 10, kLeft + 1, 18), "over 1000 a month ");
  EXPECT_EQ(c1.text(kTop + 13, kLeft + 1, 31), " Would You like continue? (y/n)");
  EXPECT_EQ(c1.attr[kTop + 13][kLeft + 2], 0x71);
  auto c2 = shot(box, "c2");
  EXPECT_EQ(c2.text(kTop + 3, kLeft + 1, 6), "Space ");
  EXPECT_EQ(c2.text(kTop + 5, kLeft + 1, 22), "over 80 square metres ");
  EXPECT_FALSE(c2.contains("Rent"));
  expectFilesUntouched(box, alternatives, criteria);
}

TEST_F(Viewers, JunkFilesAreShownWithoutHarm) {
  std::string junk;
  for (int i = 0; i < 30000; ++i) junk += static_cast<char>((i * 7919 + i / 97) % 256);
  box.write("kelvalt1.dat", junk);
  box.write("kelvattr.dat", junk);
  std::string yes;
  for (int i = 0; i < 10; ++i) yes += "\"y\" ";  // enough for every record and the closing key
  for (const char* program : {"kelvora1", "kelvor02"}) {
    auto run = kt::runSession(box, program, {}, yes + "\"x\"");
    EXPECT_EQ(run.status, 0) << program << run.err;
  }
  expectFilesUntouched(box, junk, junk);
}

}  // namespace
