// One whole choice on the sample problem, from the main menu through every stage to the
// winner, with the real programs.

#include <gtest/gtest.h>

#include <string>

#include "session.h"

namespace {

// Each round: the selection takes the pair 1, 2 (F10); the ranking completes the lists (F10,
// then "n" to stop ranking); the comparison answers "A better" until A is proven and
// abolishes the other. Elm Court wins every round.
constexpr const char* kChoice = R"(
Enter                                            # the introduction
Left Enter                                       # start the choice
F10 F10 "n" Enter Enter @screen first.txt "y"    # Elm Court over Riverside
F10 F10 "n" Enter Enter Enter "y"                # over Old Town
F10 F10 "n" Enter Enter "y"                      # over Park View
F10 F10 "n" Enter "y"                            # over Mill Lane
F10 F10 "n" Enter Enter "y"                      # over Hill Top
@screen winner.txt Enter                         # one left: the selection names it
@screen menu.txt Esc
)";

TEST(WholeChoice, EndsWithTheWinnerAndTheWorkingSetRestored) {
  kt::Sandbox box;
  box.copyData();
  auto result = kt::runSession(box, "kelvora", {}, kChoice);
  ASSERT_EQ(result.status, 0) << result.err;

  auto first = kt::readScreen(box.path("first.txt"));
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->contains("THE BEST is      Elm Court"));

  auto winner = kt::readScreen(box.path("winner.txt"));
  ASSERT_TRUE(winner);
  EXPECT_TRUE(winner->contains("THIS IS THE BEST ALTERNATIVE"));
  EXPECT_TRUE(winner->contains(" Elm Court 3 2 2 2 1 2"));
  EXPECT_FALSE(winner->contains("Riverside"));

  auto menu = kt::readScreen(box.path("menu.txt"));
  ASSERT_TRUE(menu);
  EXPECT_NE(menu->row(0).find("Choice"), std::string::npos);  // back on the menu bar

  EXPECT_EQ(box.read("kelvalt1.dat"), box.read("kelvalt.dat"));
  EXPECT_EQ(box.read("ke_choice"), kt::dos("10\n0\n0\n"));
}

}  // namespace
