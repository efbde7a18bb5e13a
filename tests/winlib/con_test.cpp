#include <string>

#include "con.h"
#include "pc_testing.h"
#include "screen_fixture.h"

namespace {

struct ConTest : ScreenTest {
  void SetUp() override {
    ScreenTest::SetUp();
    con_open();
  }
};

TEST_F(ConTest, WritesAtItsOwnCursorAndLeavesTheHardwareCursorUntilFlush) {
  con_move(3, 5);
  con_setattr(0x47);
  con_puts("key");
  EXPECT_EQ(text(3, 5, 3), "key");
  EXPECT_EQ(at(3, 6), 0x47);
  EXPECT_EQ(cursor().row, 0);
  EXPECT_EQ(cursor().column, 0);
  con_flush();
  EXPECT_EQ(cursor().row, 3);
  EXPECT_EQ(cursor().column, 8);
}

TEST_F(ConTest, ControlCharacters) {
  struct Case {
    int column;
    const char* out;
    int row_after, column_after;
  };
  const Case cases[] = {
      {0, "ab\tc", 5, 9},
      {75, "\t", 5, 79},  // stops at the last column, no new line
      {79, "\t", 5, 79},
      {3, "\b\b\b\b", 5, 0},
      {3, "x\r", 5, 0},
      {3, "x\n", 6, 0},
      {3, "\x7f", 5, 3},
      {3, "\x07", 5, 3},
      {78, "ab", 6, 0},  // past the last column: the next line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    con_move(5, c.column);
    con_puts(c.out);
    con_flush();
    EXPECT_EQ(cursor().row, c.row_after);
    EXPECT_EQ(cursor().column, c.column_after);
    con_putc('#');
    EXPECT_EQ(ch(c.row_after, c.column_after), '#');
  }
}

TEST_F(ConTest, WritingPastTheBottomRightScrollsTheWholeScreen) {
  con_move(0, 0);
  con_puts("top line");
  con_move(1, 0);
  con_puts("second");
  con_setattr(0x1F);
  con_move(24, 78);
  con_puts("xy");
  EXPECT_EQ(text(0, 0, 6), "second");
  EXPECT_EQ(text(23, 78, 2), "xy");
  EXPECT_EQ(scr_get_cell(24, 0), 0x1F20);
  con_putc('z');
  con_flush();
  EXPECT_EQ(cursor().row, 24);
  EXPECT_EQ(cursor().column, 1);
}

TEST_F(ConTest, BoxesOfEveryStyle) {
  const std::string frames[] = {"\xC9\xBB\xC8\xBC\xBA\xCD", "\xDA\xBF\xC0\xD9\xB3\xC4", std::string(6, '\xDB'),
                                "\xD5\xB8\xD4\xBE\xB3\xCD", "\xD6\xB7\xD3\xBD\xBA\xC4"};
  for (int style = 0; style < 5; ++style) {
    SCOPED_TRACE(style);
    con_box(style, 0x17, 2, 4, 6, 20);
    const std::string& f = frames[style];
    EXPECT_EQ(ch(2, 4), static_cast<uint8_t>(f[0]));
    EXPECT_EQ(ch(2, 20), static_cast<uint8_t>(f[1]));
    EXPECT_EQ(ch(6, 4), static_cast<uint8_t>(f[2]));
    EXPECT_EQ(ch(6, 20), static_cast<uint8_t>(f[3]));
    EXPECT_EQ(ch(4, 4), static_cast<uint8_t>(f[4]));
    EXPECT_EQ(ch(4, 20), static_cast<uint8_t>(f[4]));
    EXPECT_EQ(ch(2, 12), static_cast<uint8_t>(f[5]));
    EXPECT_EQ(ch(6, 12), static_cast<uint8_t>(f[5]));
    EXPECT_EQ(at(6, 12), 0x17);
    EXPECT_EQ(scr_get_cell(4, 12), 0x0720);
  }
}

TEST_F(ConTest, AKeyBarLinePastTheRightEdgeIsCut) {
  con_box(2, 0x71, 24, 1, 24, 80);
  EXPECT_EQ(scr_get_cell(24, 1), 0x71DB);
  EXPECT_EQ(scr_get_cell(24, 79), 0x71DB);
  EXPECT_EQ(scr_get_cell(24, 0), 0x0720);
  uint16_t next_page[2];
  scr_copy_in(4000, next_page, sizeof next_page);
  EXPECT_EQ(next_page[0], 0x0720);
}

TEST_F(ConTest, ClearsAndFills) {
  con_fillbox(0x4E2A, 1, 1, 3, 78);
  con_setattr(0x30);
  con_move(2, 70);
  con_clear_eol();
  EXPECT_EQ(scr_get_cell(2, 69), 0x4E2A);
  EXPECT_EQ(scr_get_cell(2, 70), 0x3020);
  EXPECT_EQ(scr_get_cell(2, 78), 0x3020);
  EXPECT_EQ(scr_get_cell(3, 1), 0x4E2A);
  con_move(3, 10);
  con_clear_eos();
  EXPECT_EQ(scr_get_cell(3, 9), 0x4E2A);
  EXPECT_EQ(scr_get_cell(3, 10), 0x3020);
  EXPECT_EQ(scr_get_cell(24, 79), 0x3020);
}

TEST_F(ConTest, FormattedOutputIsWrittenWhole) {
  con_move(0, 0);
  const std::string long_text(700, 'x');
  EXPECT_EQ(con_printf("%s", long_text.c_str()), 700);
  EXPECT_EQ(ch(8, 59), 'x');  // 8 rows of 80 and 60 more
  EXPECT_EQ(ch(8, 60), ' ');
}

TEST_F(ConTest, CloseRestoresTheShapeAndCountedHiding) {
  const uint16_t shape = cursor().shape;
  con_cursor_hide();
  con_cursor_hide();
  con_cursor_show();
  EXPECT_EQ(cursor().shape >> 8, 0x20);
  con_cursor_show();
  EXPECT_EQ(cursor().shape, shape);
  con_set_cursor(0, 7);
  con_move(10, 10);
  con_close();
  EXPECT_EQ(cursor().shape, shape);
  EXPECT_EQ(cursor().row, 10);
}

TEST_F(ConTest, SavedRectanglesComeBack) {
  con_fillbox(0x1F41, 0, 0, 24, 79);
  uint16_t saved[3 * 4];
  con_save_rect(2, 2, 4, 5, saved);
  con_fillbox(0x0720, 0, 0, 24, 79);
  con_restore_rect(2, 2, 4, 5, saved);
  EXPECT_EQ(con_get_cell(4, 5), 0x1F41);
  EXPECT_EQ(con_get_cell(4, 6), 0x0720);
}

TEST_F(ConTest, MonochromeUsesItsSegment) {
  start(pc::Adapter::mono);
  con_reset_for_tests();
  con_open();
  con_move(1, 1);
  con_puts("m");
  EXPECT_EQ(pc::peekb(0xB000, (1 * 80 + 1) * 2), 'm');
}

}  // namespace
