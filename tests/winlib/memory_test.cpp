// The library's answer to an allocation that fails: its message and exit code 1.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "failing_new.h"
#include "pc.h"
#include "pc_testing.h"
#include "scr.h"
#include "win.h"
#include "winlib_testing.h"

namespace {

// Standard output lands on the emulated screen: show its first line on the real standard
// error as the program ends, where the death test reads it.
void show_first_line() {
  std::string line;
  for (int c = 0; c < 80; ++c) line += static_cast<char>(pc::peekb(scr.segment, static_cast<uint16_t>(c * 2)));
  std::fprintf(stderr, "%s\n", line.c_str());
}

void start(pc::Adapter adapter) {
  pc::reset_machine(adapter);
  winlib_reset_for_tests();
  std::atexit(show_first_line);
}

TEST(OutOfMemoryDeathTest, EndsWithTheMessageAndCodeOne) {
  struct Case {
    const char* name;
    void (*run)();
    const char* message;
  };
  const Case cases[] = {
      {"monochrome shadow copy",
       [] {
         start(pc::Adapter::mono);
         kt::failAllocation();
         scr_init();
       },
       "Insufficient memory : Windows"},
      {"saved cells of a window",
       [] {
         start(pc::Adapter::vga);
         scr_init();
         kt::failAllocation();
         win_open(2, 2, 8, 30, 7, 1, 17);
       },
       "Insufficient memory : Windows"},
      {"text screen buffers",
       [] {
         start(pc::Adapter::vga);
         scr_init();
         kt::failAllocation();
         win_save_text_screen();
       },
       "Insufficient Memory : Sbuf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(c.run(), ::testing::ExitedWithCode(1), c.message);
  }
}

}  // namespace
