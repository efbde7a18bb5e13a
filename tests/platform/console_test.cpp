#include <gtest/gtest.h>

#include <string>

#include "pc.h"
#include "pc_testing.h"

namespace {

std::string row_text(int row, int from, int n) {
  std::string s;
  for (int c = from; c < from + n; ++c) s += static_cast<char>(pc::peekb(pc::kColorSegment, static_cast<uint16_t>((row * 80 + c) * 2)));
  return s;
}

TEST(Keyboard, DosAndBiosViews) {
  pc::reset_machine(pc::Adapter::vga);
  pc::push_key(0x3B00);  // F1
  pc::push_key(0x1C0D);  // Enter
  pc::push_key(0x0E7F);  // Ctrl+Backspace
  pc::dos_flush_keys();  // keys that were not typed at a terminal are all meant
  ASSERT_TRUE(pc::dos_key_ready());
  EXPECT_EQ(pc::dos_flush_getch(), 0);
  EXPECT_TRUE(pc::dos_key_ready());  // the scan code still waits
  EXPECT_EQ(pc::dos_getch(), 59);
  uint16_t code = 0;
  ASSERT_TRUE(pc::bios_peek_key(code));
  EXPECT_EQ(code, 0x1C0D);
  EXPECT_EQ(pc::bios_read_key(), 0x1C0D);
  EXPECT_EQ(pc::dos_getch(), 127);
  EXPECT_EQ(pc::bios_shift_state(), 0);
}

TEST(Keyboard, RunningOutEndsLikeAScript) {
  EXPECT_EXIT(
      {
        pc::reset_machine(pc::Adapter::vga);
        pc::dos_getch();
      },
      testing::ExitedWithCode(3), "key script ended");
}

TEST(Console, TeletypeAtTheCursor) {
  pc::reset_machine(pc::Adapter::vga);
  pc::dos_printf("ab\tc%d\n", 42);
  pc::dos_putc('x');
  EXPECT_EQ(row_text(0, 0, 12), "ab      c42 ");
  EXPECT_EQ(row_text(1, 0, 2), "x ");
  pc::Regs r;
  r.ah = 0x03;
  pc::int10(r);
  EXPECT_EQ(r.dh, 1);
  EXPECT_EQ(r.dl, 1);
}

TEST(Console, FormattingIsBounded) {
  pc::reset_machine(pc::Adapter::vga);
  std::string big(100000, 'q');
  int n = pc::dos_printf("%s", big.c_str());
  EXPECT_GT(n, 1000);
  EXPECT_LT(n, 100000);
  EXPECT_EQ(row_text(24, 0, 3), "qqq");
}

}  // namespace
