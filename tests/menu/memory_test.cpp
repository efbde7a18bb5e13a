// Running out of memory ends the program with exit code 1 and the library's message.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "menu.h"
#include "pc.h"
#include "scr.h"
#include "winlib_testing.h"

namespace {
bool failNextAllocation = false;
}  // namespace

// Fails the next allocation once, so the message itself can still be written.
void* operator new(std::size_t size) {
  if (failNextAllocation) {
    failNextAllocation = false;
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// The compiler takes these for a mismatch with its own new; they pair with the new above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

void fresh() {
  pc::reset_machine(pc::Adapter::vga);
  winlib_reset_for_tests();
  menu_free_all();
  scr_init();
}

void createMenu() {
  fresh();
  failNextAllocation = true;
  menu_create(1, 7, 1, 7, "One,Two");
}

void drawBar() {
  fresh();
  const int menus[] = {menu_create(1, 7, 1, 7, "One,Two"), 0};
  failNextAllocation = true;
  menu_bar(menus, 1);
}

void runHorizontal() {
  fresh();
  const int menu = menu_create(1, 7, 1, 7, "One,Two");
  failNextAllocation = true;
  menu_horizontal(menu);
}

TEST(MenuMemory, EachAllocationThatFailsEndsWithExitCode1) {
  for (auto run : {createMenu, drawBar, runHorizontal}) EXPECT_EXIT(run(), ::testing::ExitedWithCode(1), "");
}

}  // namespace
