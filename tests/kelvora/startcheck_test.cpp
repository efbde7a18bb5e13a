// The check at start: a folder with a slip shows the first problems before the
// introduction and waits for a key; a folder that passes goes straight to it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "session.h"

namespace {

constexpr const char* kMending = "The problem files need mending";

TEST(StartCheck, ASlipIsShownBeforeTheIntroduction) {
  kt::Sandbox box;
  box.copyData();
  std::string alternatives = box.read("kelvalt.dat");
  alternatives.replace(alternatives.find("3 2 2 2 1 2"), 11, "322212");
  box.write("kelvalt.dat", alternatives);
  const auto result = kt::runSession(box, "kelvora", {}, "@screen start.txt Space @screen intro.txt Esc Esc");
  EXPECT_EQ(result.status, 0) << result.err;
  const kt::Screen start = box.screen("start.txt");
  EXPECT_TRUE(start.contains(kMending));
  EXPECT_TRUE(start.contains("kelvalt.dat 7: the grade line \"322212\""));
  EXPECT_TRUE(start.contains("Press a key to go on."));
  const kt::Screen intro = box.screen("intro.txt");
  EXPECT_FALSE(intro.contains(kMending));
  EXPECT_TRUE(intro.contains("KELVORA helps you choose"));
}

TEST(StartCheck, AFolderThatPassesGoesStraightToTheIntroduction) {
  kt::Sandbox box;
  box.copyData();
  const auto result = kt::runSession(box, "kelvora", {}, "@screen intro.txt Esc Esc");
  EXPECT_EQ(result.status, 0) << result.err;
  const kt::Screen intro = box.screen("intro.txt");
  EXPECT_FALSE(intro.contains(kMending));
  EXPECT_TRUE(intro.contains("KELVORA helps you choose"));
}

// Without a problem there is no session: one message, and the folder as it was.
TEST(StartCheck, AFolderWithoutAProblemIsToldAndLeftAsItWas) {
  const struct {
    std::vector<std::string> files;
    std::vector<std::string> args;
    std::string missing;
  } cases[] = {
      {{}, {}, "kelvalt.dat, kelvattr.dat, ruslat.dat, help.dat"},
      {{"ruslat.dat", "help.dat"}, {"--resume"}, "kelvalt.dat, kelvattr.dat"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.missing);
    kt::Sandbox box;
    box.copyData(c.files);
    const auto result = kt::runSession(box, "kelvora", c.args, "Esc Esc");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "kelvora: no problem in this folder\n  missing: " + c.missing +
                              "\n  kelvcheck --new DIR makes a folder DIR with the sample problem to start from\n");
    EXPECT_EQ(result.out, "");
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(box.dir())) left.push_back(entry.path().filename());
    std::sort(left.begin(), left.end());
    std::vector<std::string> given = c.files;
    std::sort(given.begin(), given.end());
    EXPECT_EQ(left, given);
  }
}

TEST(StartCheck, OneProblemFileIsAProblemToStartOn) {
  kt::Sandbox box;
  box.copyData({"kelvattr.dat", "ruslat.dat", "help.dat"});
  const auto result = kt::runSession(box, "kelvora", {}, "@screen start.txt Space Esc Esc");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(box.screen("start.txt").contains("kelvalt.dat: the file is missing"));
}

}  // namespace
