// The quit dialog's goodbye stays in the terminal after kelvora has ended and given the
// terminal back, as it stayed on the screen; Esc on the bar leaves nothing behind.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "pseudoterminal.h"
#include "session.h"

namespace {

TEST(Goodbye, StaysAfterTheQuitDialogAndNothingAfterEsc) {
  // After the introduction the bar's first pull-down is open. Each key waits for the screen
  // that answers the one before: the menus empty the type-ahead.
  struct Step {
    const char* key;
    const char* answer;
  };
  struct Case {
    std::vector<Step> steps;
    const char* stays;
  } cases[] = {
      {{{"\x1b[A", "Create: edit .dat files"}, {"", "Quit"}, {"\r", "Would You like to continue"}, {"n", nullptr}},
       " Good Bye my dear!  See You next time. O.K."},
      {{{"\x1b", nullptr}}, nullptr},
  };
  for (const auto& c : cases) {
    kt::Sandbox box;
    box.copyData();
    kt::Pty term("kelvora", {}, box.dir().string());
    ASSERT_TRUE(term.readUntil("KELVORA helps you choose"));
    term.type("\x1b");
    ASSERT_TRUE(term.readUntil("Create: edit .dat files"));
    for (const Step& step : c.steps) {
      term.type(step.key);
      if (step.answer) {
        ASSERT_TRUE(term.readUntil(step.answer)) << step.key;
      }
    }
    term.readToEnd();
    const auto after = kt::textAfterTheEnd(term.output);
    ASSERT_TRUE(after) << "the terminal was given back";
    EXPECT_EQ(*after, c.stays ? c.stays : "");
  }
}

}  // namespace
