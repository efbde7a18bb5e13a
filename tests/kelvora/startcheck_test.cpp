// The check at start: a folder with a slip shows the first problems before the
// introduction and waits for a key; a folder that passes goes straight to it.

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
