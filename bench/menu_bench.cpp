// The bar menu answering keys: drawing the bar, opening and closing pull-downs.

#include <benchmark/benchmark.h>

#include "menu.h"
#include "pc.h"
#include "pc_testing.h"
#include "scr.h"
#include "winlib_testing.h"

namespace {

constexpr uint16_t kRight = 0x4D00, kDown = 0x5000, kEnter = 0x1C0D, kEsc = 0x011B;

void BM_MenuBarRightDownEnter(benchmark::State& state) {
  pc::reset_machine(pc::Adapter::vga);
  winlib_reset_for_tests();
  menu_free_all();
  scr_init();
  const int menus[] = {menu_create(1, 7, 1, 7, "Main,View,Choice"),
                       menu_create(1, 7, 1, 7, "Create: edit .dat files,Load: auto,Adjust grades,Save: auto,Print: none,Quit"),
                       menu_create(1, 7, 1, 7, "View alternatives,View criteria"),
                       menu_create(1, 7, 1, 7, "Start a new choice,Continue the choice"), 0};
  for (auto _ : state) {
    // Four keys in all, three pull-downs opened and closed.
    for (uint16_t key : {kRight, kDown, kEnter}) pc::push_key(key);
    benchmark::DoNotOptimize(menu_bar(menus, 1));
    pc::push_key(kEsc);  // back to the first entry for the next round
    menu_bar(menus, 1);
  }
}
BENCHMARK(BM_MenuBarRightDownEnter);

}  // namespace
