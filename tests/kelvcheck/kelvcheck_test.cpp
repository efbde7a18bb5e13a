// The kelvcheck program: its report, its exit status, and a new folder from the sample.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>

#include "session.h"
#include "table.h"

namespace fs = std::filesystem;

namespace {

// The report with each finding on one line again.
std::string unwrapped(std::string text) {
  for (std::size_t at; (at = text.find("\n  ")) != std::string::npos;) text.replace(at, 3, " ");
  return text;
}

TEST(Kelvcheck, TheSamplePassesAndIsShownAsRead) {
  kt::Sandbox box;
  box.copyData();
  const auto result = kt::runSession(box, "kelvcheck", {}, "");
  EXPECT_EQ(result.status, 0) << result.out;
  EXPECT_NE(result.out.find("No problems"), std::string::npos);
  EXPECT_NE(result.out.find("6 criteria and 6 alternatives"), std::string::npos);
  EXPECT_NE(result.out.find("Elm Court    grades 3 2 2 2 1 2"), std::string::npos) << result.out;
}

TEST(Kelvcheck, AUtf8FileIsToldHowToConvertAndShownAsTheProgramsSeeIt) {
  kt::Sandbox box;
  box.copyData();
  std::string alternatives = box.read("kelvalt.dat");
  alternatives.replace(alternatives.find("Elm Court"), 9, "Caf\xC3\xA9");
  box.write("kelvalt.dat", alternatives);
  const auto result = kt::runSession(box, "kelvcheck", {"."}, "");
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.out.find("kelvalt.dat 5: the file is written in UTF-8"), std::string::npos) << result.out;
  const std::string said = unwrapped(result.out);
  EXPECT_NE(said.find("lacks is U+00E9 at line 5, column 4, which is written as \"e\""), std::string::npos) << said;
  EXPECT_NE(said.find("kelvcheck --from TABLE DIR"), std::string::npos);
  // The two bytes of the letter are two signs of code page 866 on the screen.
  EXPECT_NE(result.out.find("Caf\u251C\u0439"), std::string::npos) << result.out;
}

TEST(Kelvcheck, AFolderThatCannotBeReadEndsWithStatus2) {
  kt::Sandbox box;
  const auto result = kt::runSession(box, "kelvcheck", {"nowhere"}, "");
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("cannot read the folder nowhere"), std::string::npos) << result.err;
}

TEST(Kelvcheck, NewMakesAFolderFromTheSampleAndReplacesNothing) {
  kt::Sandbox box;
  auto made = kt::runSession(box, "kelvcheck", {"--new", "mine/problem"}, "");
  ASSERT_EQ(made.status, 0) << made.err;
  std::istringstream said(made.out);
  for (std::string line; std::getline(said, line);) EXPECT_LT(line.size(), 80u) << line;
  EXPECT_NE(made.out.find("check them with kelvcheck mine/problem,"), std::string::npos) << made.out;
  for (const char* name : {"kelvalt.dat", "kelvattr.dat", "ruslat.dat", "help.dat"}) {
    kt::Sandbox data;
    data.copyData({name});
    EXPECT_EQ(box.read(std::string("mine/problem/") + name), data.read(name)) << name;
  }
  EXPECT_EQ(kt::runSession(box, "kelvcheck", {"mine/problem"}, "").status, 0);

  box.write("mine/problem/kelvalt.dat", "mine");
  const auto again = kt::runSession(box, "kelvcheck", {"--new", "mine/problem"}, "");
  EXPECT_EQ(again.status, 2);
  EXPECT_NE(again.err.find("nothing was replaced"), std::string::npos) << again.err;
  EXPECT_EQ(box.read("mine/problem/kelvalt.dat"), "mine");
}

}  // namespace

namespace {

// The sample as a table and back: the same two files byte for byte, with the sample's menu
// and help texts beside them, and the check of the new folder.
TEST(KelvcheckTable, TheSampleComesBackFromItsTable) {
  kt::Sandbox box;
  box.copyData();
  const auto table = kt::runSession(box, "kelvcheck", {"--table", "."}, "");
  ASSERT_EQ(table.status, 0) << table.err;
  EXPECT_TRUE(table.out.starts_with("Alternative,Description,Rent,Space,")) << table.out;
  box.write("flats.csv", table.out);
  const auto made = kt::runSession(box, "kelvcheck", {"--from", "flats.csv", "flat"}, "");
  EXPECT_EQ(made.status, 0) << made.out << made.err;
  EXPECT_NE(made.out.find("No problems"), std::string::npos) << made.out;
  for (const char* name : {"kelvalt.dat", "kelvattr.dat", "ruslat.dat", "help.dat"})
    EXPECT_EQ(box.read(std::string("flat/") + name), box.read(name)) << name;
}

TEST(KelvcheckTable, TheInstalledSampleTableMakesTheSample) {
  kt::Sandbox box;
  box.copyData({"kelvalt.dat", "kelvattr.dat"});
  const auto made = kt::runSession(box, "kelvcheck", {"--from", KELVORA_BIN_DIR "/../share/kelvora/flats.csv", "flat"}, "");
  EXPECT_EQ(made.status, 0) << made.out << made.err;
  EXPECT_EQ(box.read("flat/kelvalt.dat"), box.read("kelvalt.dat"));
  EXPECT_EQ(box.read("flat/kelvattr.dat"), box.read("kelvattr.dat"));
}

// A problem file there is replaced only with --force, and then all at once: a write that
// fails (a file size limit below the criteria file) leaves the old files and no new copy.
TEST(KelvcheckTable, ReplacesTheProblemOnlyWithForceAndWhole) {
  kt::Sandbox box;
  box.copyData({"kelvalt.dat", "kelvattr.dat"});
  const auto table = kt::runSession(box, "kelvcheck", {"--table"}, "");
  ASSERT_EQ(table.status, 0) << table.err;
  box.write("flats.csv", table.out);
  fs::create_directory(box.path("flat"));
  box.write("flat/kelvalt.dat", "old alternatives");
  box.write("flat/kelvattr.dat", "old criteria");
  auto listing = [&] {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(box.path("flat"))) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> before{"kelvalt.dat", "kelvattr.dat"};

  const auto refused = kt::runSession(box, "kelvcheck", {"--from", "flats.csv", "flat"}, "");
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("flat/kelvattr.dat is there already; nothing was written (--force"), std::string::npos)
      << refused.err;
  kt::Limits full;
  full.fileSize = 1000;  // the problem files fit, the help texts do not
  const auto failed = kt::runSession(box, "kelvcheck", {"--from", "flats.csv", "flat", "--force"}, "", {}, 20, full);
  EXPECT_EQ(failed.status, 2);
  EXPECT_NE(failed.err.find("nothing was made"), std::string::npos) << failed.err;
  EXPECT_EQ(listing(), before);
  EXPECT_EQ(box.read("flat/kelvalt.dat"), "old alternatives");
  EXPECT_EQ(box.read("flat/kelvattr.dat"), "old criteria");

  const auto forced = kt::runSession(box, "kelvcheck", {"--force", "--from", "flats.csv", "flat"}, "");
  EXPECT_EQ(forced.status, 0) << forced.out << forced.err;
  EXPECT_EQ(box.read("flat/kelvalt.dat"), box.read("kelvalt.dat"));
  EXPECT_EQ(box.read("flat/kelvattr.dat"), box.read("kelvattr.dat"));
  EXPECT_TRUE(box.exists("flat/ruslat.dat") && box.exists("flat/help.dat"));
}

TEST(KelvcheckTable, ATableThatCannotBeReadEndsWithStatus2) {
  kt::Sandbox box;
  fs::create_directory(box.path("folder.csv"));
  box.write("big.csv", std::string(kMaxTableBytes + 1, 'x'));
  const std::pair<const char*, const char*> cases[] = {
      {"folder.csv", "folder.csv is a folder, not a file"},
      {"big.csv", "big.csv is too big"},
      {"missing.csv", "cannot read missing.csv"}};
  for (const auto& [table, says] : cases) {
    const auto run = kt::runSession(box, "kelvcheck", {"--from", table, "flat"}, "");
    EXPECT_EQ(run.status, 2) << table;
    EXPECT_NE(run.err.find(says), std::string::npos) << run.err;
  }
  EXPECT_FALSE(box.exists("flat"));
  const auto none = kt::runSession(box, "kelvcheck", {"--table", "."}, "");
  EXPECT_EQ(none.status, 2);
  EXPECT_NE(none.err.find("cannot read kelvattr.dat"), std::string::npos) << none.err;
}

}  // namespace
