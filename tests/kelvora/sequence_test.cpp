// What the main program does for each menu code, and the order of the stages.

#include <gtest/gtest.h>

#include <vector>

#include "sequence.h"

namespace {

TEST(MenuAction, EachCodeOfTheMenu) {
  const std::vector<std::pair<int, MenuAction>> cases{
      {257, MenuAction::none},          {258, MenuAction::none},
      {259, MenuAction::adjust},        {260, MenuAction::none},
      {261, MenuAction::none},          {262, MenuAction::quitDialog},
      {513, MenuAction::viewAlternatives}, {514, MenuAction::viewCriteria},
      {769, MenuAction::startChoice},   {770, MenuAction::continueChoice},
      {357, MenuAction::none},          {869, MenuAction::none},  // F1 on an item
      {870, MenuAction::none},          {0, MenuAction::none}};
  for (auto [code, action] : cases) EXPECT_EQ(menuAction(code), action) << code;
}

struct StepCase {
  Step stage;
  int code;
  bool started;
  bool fromMenu;
  Step next;
};

TEST(NextStep, StageResultCodesSteerTheChoice) {
  const StepCase cases[] = {
      // a new choice: only 0 goes on
      {Step::selection, 0, true, true, Step::ranking},
      {Step::selection, 1, true, true, Step::menu},
      {Step::selection, 10, true, true, Step::menu},
      {Step::selection, 7, true, true, Step::menu},
      // inside the cycle anything but 1 and 10 counts as 0
      {Step::selection, 0, true, false, Step::ranking},
      {Step::selection, 7, true, false, Step::ranking},
      {Step::selection, 1, true, false, Step::menu},
      {Step::selection, 10, true, false, Step::finished},
      {Step::ranking, 0, true, false, Step::comparison},
      {Step::ranking, 1, true, false, Step::menu},
      {Step::ranking, 10, true, false, Step::selection},
      {Step::comparison, 0, true, false, Step::selection},
      {Step::comparison, 10, true, false, Step::selection},
      {Step::comparison, 1, true, false, Step::menu},
      // a stage that could not be started ends the choice, whatever the old file says
      {Step::selection, 0, false, true, Step::menu},
      {Step::selection, 0, false, false, Step::menu},
      {Step::ranking, 0, false, false, Step::menu},
      {Step::comparison, 0, false, false, Step::menu},
  };
  for (const auto& c : cases)
    EXPECT_EQ(nextStep(c.stage, c.code, c.started, c.fromMenu), c.next)
        << static_cast<int>(c.stage) << " code " << c.code << " started " << c.started << " fromMenu " << c.fromMenu;
}

}  // namespace
