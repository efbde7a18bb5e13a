// Running out of memory ends the program with exit code 1 and the library's message.

#include <gtest/gtest.h>

#include "failing_new.h"
#include "menu.h"
#include "pc.h"
#include "pc_testing.h"
#include "scr.h"
#include "winlib_testing.h"

namespace {

void fresh() {
  pc::reset_machine(pc::Adapter::vga);
  winlib_reset_for_tests();
  menu_free_all();
  scr_init();
}

void createMenu() {
  fresh();
  kt::failAllocation();  // the next one, so the message itself can still be written
  menu_create(1, 7, 1, 7, "One,Two");
}

void drawBar() {
  fresh();
  const int menus[] = {menu_create(1, 7, 1, 7, "One,Two"), 0};
  kt::failAllocation();
  menu_bar(menus, 1);
}

void runHorizontal() {
  fresh();
  const int menu = menu_create(1, 7, 1, 7, "One,Two");
  kt::failAllocation();
  menu_horizontal(menu);
}

TEST(MenuMemory, EachAllocationThatFailsEndsWithExitCode1) {
  for (auto run : {createMenu, drawBar, runHorizontal}) EXPECT_EXIT(run(), ::testing::ExitedWithCode(1), "");
}

}  // namespace
