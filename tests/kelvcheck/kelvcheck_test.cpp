// The kelvcheck program: its report, its exit status, and a new folder from the sample.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "session.h"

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
