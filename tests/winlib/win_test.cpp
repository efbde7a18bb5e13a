#include <cstring>
#include <random>
#include <string>

#include "pc_testing.h"
#include "screen_fixture.h"

namespace {

using WinTest = ScreenTest;

struct FrameCase {
  int style;
  uint8_t tl, h, tr, v, bl, br;
};

TEST_F(WinTest, FramesOfEveryStyleAtOnceAndExploding) {
  const FrameCase cases[] = {
      {0, 0, 0, 0, 0, 0, 0},
      {1, 0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xD9},
      {2, 0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xBC},
      {3, 0xD6, 0xC4, 0xB7, 0xBA, 0xD3, 0xBD},
      {4, 0xD5, 0xCD, 0xB8, 0xB3, 0xD4, 0xBE},
  };
  for (const FrameCase& f : cases)
    for (int mode : {0, 16}) {
      SCOPED_TRACE("style " + std::to_string(f.style + mode));
      start();
      ASSERT_EQ(win_open(3, 10, 9, 30, 14, 1, f.style + mode), 1);
      EXPECT_EQ(ch(3, 10), f.tl);
      EXPECT_EQ(ch(3, 20), f.h);
      EXPECT_EQ(ch(3, 30), f.tr);
      EXPECT_EQ(ch(6, 10), f.v);
      EXPECT_EQ(ch(6, 30), f.v);
      EXPECT_EQ(ch(9, 10), f.bl);
      EXPECT_EQ(ch(9, 20), f.h);
      EXPECT_EQ(ch(9, 30), f.br);
      EXPECT_EQ(at(3, 10), 0x1E);
      EXPECT_EQ(scr_get_cell(6, 20), 0x1E20);  // inside blanked
      EXPECT_EQ(at(2, 10), 0x07);              // outside untouched
      EXPECT_EQ(at(6, 31), 0x07);
    }
}

TEST_F(WinTest, ExplodingEndsLikeDrawingAtOnce) {
  struct Rect {
    int top, left, bottom, right;
  };
  // Odd and even sizes, a single inside row and windows one or two columns wide.
  const Rect rects[] = {{0, 0, 24, 79}, {2, 3, 7, 40}, {5, 5, 7, 7}, {5, 5, 8, 6}, {5, 5, 9, 5}, {1, 1, 3, 60}};
  for (const Rect& r : rects) {
    SCOPED_TRACE(std::to_string(r.top) + "," + std::to_string(r.left) + "," + std::to_string(r.bottom) + "," +
                 std::to_string(r.right));
    start();
    fill_pattern();
    ASSERT_EQ(win_open(r.top, r.left, r.bottom, r.right, 15, 4, 2), 1);
    const auto exploded = screen();
    start();
    fill_pattern();
    ASSERT_EQ(win_open(r.top, r.left, r.bottom, r.right, 15, 4, 18), 1);
    EXPECT_EQ(screen(), exploded);
  }
}

TEST_F(WinTest, TooSmallOrOffScreenWindowsAreRefused) {
  const auto before = screen();
  EXPECT_EQ(win_open(5, 5, 6, 20, 7, 0, 17), 0);    // no inside row
  EXPECT_EQ(win_open(-1, 5, 6, 20, 7, 0, 17), 0);   // above the screen
  EXPECT_EQ(win_open(20, 70, 26, 85, 7, 0, 17), 0);  // past the bottom right
  EXPECT_EQ(win_open(5, 20, 9, 10, 7, 0, 17), 0);   // right of its right edge
  EXPECT_EQ(screen(), before);
  const int w = win_open(5, 5, 7, 20, 7, 0, 17);  // one inside row
  ASSERT_EQ(w, 1);
  win_puts("one\ntwo");
  EXPECT_EQ(text(6, 6, 5), "two  ");
  EXPECT_EQ(ch(5, 6), 0xC4);
  EXPECT_EQ(ch(7, 6), 0xC4);
}

TEST_F(WinTest, FortyNineWindowsThenNoMore) {
  for (int i = 1; i <= kMaxWindows; ++i) ASSERT_EQ(win_open(i % 20, i, i % 20 + 3, i + 10, 7, 1, 17), i);
  EXPECT_EQ(win_open(0, 0, 5, 5, 7, 1, 17), 0);
  EXPECT_EQ(win_close(7), 49);  // the top stays current
  EXPECT_EQ(win_open(0, 0, 5, 5, 7, 1, 17), 7);  // the freed entry is reused
}

TEST_F(WinTest, TitlesAreCentredAndCutInsideTheFrame) {
  struct Case {
    int style, right;
    const char* title;
    int column;
    std::string shown;
  };
  const Case cases[] = {
      {1, 30, "Hi", 18, "\xB4Hi\xC3\xC4"},
      {2, 30, "Hi", 18, "\xB5Hi\xC6\xCD"},
      {0, 30, "Hi", 18, "[Hi]"},
      {3, 30, "Hi", 18, "\xB4Hi\xC3\xC4"},
      {4, 30, "Hi", 18, "\xB5Hi\xC6\xCD"},
      {1, 30, "A very long title that does not fit", 11, "\xB4" "A very long titl\xC3\xC4\xBF"},
      {1, 13, "Title", 11, "\xB4\xC3\xBF"},  // no room for text, the brackets stay
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.title);
    start();
    const int w = win_open(2, 10, 6, t.right, 7, 1, 16 + t.style);
    win_set_attr(w, 15, 1);
    ASSERT_EQ(win_title(w, t.title), 1);
    EXPECT_EQ(text(2, t.column, static_cast<int>(t.shown.size())), t.shown);
    EXPECT_EQ(at(2, t.column), 0x17);  // the frame attribute
    EXPECT_EQ(scr.attribute, 0x1F);  // back to the text attribute
  }
}

TEST_F(WinTest, TextWrapsAtTheFrameAndScrollsInsideIt) {
  const int w = win_open(2, 10, 5, 16, 7, 1, 17);  // 5 columns, 2 rows inside
  win_puts("abcdefgh");
  EXPECT_EQ(text(3, 11, 5), "abcde");
  EXPECT_EQ(text(4, 11, 5), "fgh  ");
  win_puts("ij\nxy");  // "j" fills the row, the wrap and the new line scroll twice
  EXPECT_EQ(text(3, 11, 5), "     ");
  EXPECT_EQ(text(4, 11, 5), "xy   ");
  for (int r = 2; r <= 5; ++r) {
    EXPECT_EQ(ch(r, 10), r == 2 ? 0xDA : r == 5 ? 0xC0 : 0xB3);
    EXPECT_EQ(ch(r, 16), r == 2 ? 0xBF : r == 5 ? 0xD9 : 0xB3);
  }
  EXPECT_EQ(text(5, 11, 5), std::string(5, '\xC4'));
  EXPECT_EQ(cursor().row, 4);
  EXPECT_EQ(cursor().column, 13);
  (void)w;
}

TEST_F(WinTest, ControlCharacters) {
  struct Case {
    const char* out;
    int row, column;        // the window cursor afterwards
    std::string row1;       // inside row 1, 20 cells
  };
  const Case cases[] = {
      {"ab\tc", 1, 9, "ab     c            "},
      {"abcdefg\tx", 1, 17, "abcdefg        x    "},
      {"abc\b\bX", 1, 3, "aXc                 "},
      {"\b\bX", 1, 2, "X                   "},
      {"abc\rX", 1, 2, "Xbc                 "},
      {"ab\x7f" "c", 1, 4, "abc                 "},
      {"a\x01\x1f", 1, 4, "a\x01\x1f                 "},
      {"abc\x0b" "d", 2, 2, "abc                 "},
      {"a\x07" "b", 1, 3, "ab                  "},  // the bell writes nothing
      {"\t\t\t", 2, 1, "                    "},  // the third tab reaches the frame
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.out);
    start();
    win_open(0, 0, 5, 21, 7, 0, 16);  // inside columns 1..20
    win_puts(t.out);
    EXPECT_EQ(text(1, 1, 20), t.row1);
    EXPECT_EQ(cursor().row, t.row);
    EXPECT_EQ(cursor().column, t.column);
  }
}

TEST_F(WinTest, ClosingTheLastWindowRestoresScreenAndCursor) {
  fill_pattern();
  pc::Regs r;
  r.ah = 0x02;
  r.dh = 12;
  r.dl = 34;
  pc::int10(r);
  r = {};
  r.ah = 0x01;
  r.set_cx(0x0007);
  pc::int10(r);
  winlib_reset_for_tests();
  scr_init();
  const auto before = screen();
  const int a = win_open(2, 2, 12, 40, 15, 1, 2);
  const int b = win_open(6, 20, 20, 70, 0, 7, 17);
  win_puts("text");
  scr_cursor_hide();
  win_close(a);
  win_close(b);
  EXPECT_EQ(screen(), before);
  EXPECT_EQ(cursor().row, 12);
  EXPECT_EQ(cursor().column, 34);
  EXPECT_EQ(cursor().shape, 0x0007);
  EXPECT_EQ(scr.attribute, 7);
}

TEST_F(WinTest, ClosingACoveredWindowLeavesTheWindowsAboveIt) {
  fill_pattern();
  const auto bare = screen();
  const int a = win_open(2, 2, 12, 40, 15, 1, 17);
  win_puts("under");
  const int b = win_open(8, 30, 18, 60, 0, 7, 17);
  win_puts("middle");
  const int c = win_open(10, 35, 20, 75, 14, 4, 17);
  win_puts("top");
  const auto before = screen();
  EXPECT_EQ(win_close(a), c);
  const auto after = screen();
  for (int r = 0; r < 25; ++r)
    for (int col = 0; col < 80; ++col) {
      const bool in_a = r >= 2 && r <= 12 && col >= 2 && col <= 40;
      const bool in_b = r >= 8 && r <= 18 && col >= 30 && col <= 60;
      const bool in_c = r >= 10 && r <= 20 && col >= 35 && col <= 75;
      const size_t i = static_cast<size_t>(r * 80 + col);
      if (in_b || in_c) {
        EXPECT_EQ(after[i], before[i]) << r << "," << col;
      } else if (in_a) {
        EXPECT_EQ(after[i], bare[i]) << r << "," << col;
      }
    }
  win_close(b);
  win_close(c);
  EXPECT_EQ(screen(), bare);
}

TEST_F(WinTest, SelectingBringsAWindowToTheFront) {
  fill_pattern();
  const auto bare = screen();
  const int a = win_open(2, 2, 12, 40, 15, 1, 17);
  win_puts("A text");
  const int b = win_open(8, 20, 18, 60, 0, 7, 17);
  win_puts("B text");
  ASSERT_EQ(win_select(a), 1);
  EXPECT_EQ(ch(12, 30), 0xC4);  // A's bottom frame over B
  EXPECT_EQ(ch(8, 40), 0xB3);   // A's right frame over B's top
  EXPECT_EQ(ch(8, 41), 0xC4);   // B's top frame beside A
  EXPECT_EQ(cursor().row, 3);   // A's own cursor
  EXPECT_EQ(cursor().column, 9);
  win_puts("!");
  EXPECT_EQ(text(3, 3, 7), "A text!");
  EXPECT_EQ(scr.page, 0);
  win_close(b);
  EXPECT_EQ(text(3, 3, 7), "A text!");
  EXPECT_EQ(ch(12, 50), bare[12 * 80 + 50] & 0xFF);
  win_close(a);
  EXPECT_EQ(screen(), bare);
}

TEST_F(WinTest, SelectingTheCurrentWindowDoesNotRedraw) {
  const int a = win_open(2, 2, 12, 40, 15, 1, 17);
  scr_put_cells(5, 5, 'Z', 0x4E, 1);  // drawn past the library
  EXPECT_EQ(win_select(a), 1);
  EXPECT_EQ(scr_get_cell(5, 5), 0x4E5A);
  EXPECT_EQ(win_select(0), 0);
  EXPECT_EQ(win_select(50), 0);
  EXPECT_EQ(win_select(9), 0);
}

TEST_F(WinTest, SelectingWithoutRedrawDrawsOverTheCover) {
  fill_pattern();
  const auto bare = screen();
  win_select_redraws = 0;
  const int a = win_open(2, 2, 12, 40, 15, 1, 17);
  const int b = win_open(8, 20, 18, 60, 0, 7, 17);
  win_puts("B");
  const auto covered = screen();
  ASSERT_EQ(win_select(a), 1);
  EXPECT_EQ(screen(), covered);
  win_puts_at(a, 7, 17, "over");  // row 9, columns 19..22, across B's left frame
  EXPECT_EQ(text(9, 19, 4), "over");
  EXPECT_EQ(at(9, 21), 0x1F);
  EXPECT_EQ(ch(10, 20), 0xB3);  // B's frame stays where not written
  EXPECT_EQ(ch(9, 21), 'e');
  EXPECT_EQ(text(9, 23, 1), " ");
  win_close(b);  // saved cells were never exchanged: closing in reverse order gives the screen back
  win_close(a);
  EXPECT_EQ(screen(), bare);
}

TEST_F(WinTest, HideShowAndMove) {
  fill_pattern();
  const auto bare = screen();
  const int a = win_open(2, 2, 8, 30, 15, 1, 17);
  win_puts("hello");
  const auto shown = screen();
  ASSERT_EQ(win_hide(a), 1);
  EXPECT_EQ(screen(), bare);
  EXPECT_EQ(win_hide(a), 0);
  ASSERT_EQ(win_show(a), 1);
  EXPECT_EQ(screen(), shown);
  win_puts(" again");
  EXPECT_EQ(text(3, 3, 11), "hello again");
  ASSERT_EQ(win_move_to(a, 10, 40), 1);
  EXPECT_EQ(text(11, 41, 11), "hello again");
  EXPECT_EQ(ch(10, 40), 0xDA);
  EXPECT_EQ(scr_get_cell(2, 2), bare[2 * 80 + 2]);
  ASSERT_EQ(win_move_to(a, 30, 90), 1);  // kept on the screen
  EXPECT_EQ(ch(18, 51), 0xDA);
  EXPECT_EQ(ch(24, 79), 0xD9);
  win_close(a);
  EXPECT_EQ(screen(), bare);
}

TEST_F(WinTest, CloseAllClosesShownAndHiddenWindows) {
  fill_pattern();
  const auto bare = screen();
  win_open(2, 2, 8, 30, 15, 1, 17);
  const int b = win_open(4, 4, 10, 34, 15, 2, 17);
  win_open(6, 6, 12, 36, 15, 3, 17);
  win_hide(b);
  win_close_all();
  EXPECT_EQ(screen(), bare);
  EXPECT_EQ(win_show(b), 0);
  EXPECT_EQ(win_open(0, 0, 4, 4, 7, 0, 16), 1);
}

TEST_F(WinTest, InvertingTwiceRestoresDimAndKeepsBrightForegrounds) {
  const int w = win_open(2, 2, 8, 30, 7, 1, 17);
  const uint8_t attrs[] = {0x17, 0x1F, 0x4E, 0x70, 0x8F};
  const uint8_t once[] = {0x71, 0x79, 0x6C, 0x07, 0x78};
  for (int i = 0; i < 5; ++i) scr_put_cells(3, 3 + i, 'x', attrs[i], 1);
  win_invert(w, 1, 1, 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(at(3, 3 + i), once[i]) << i;
  win_invert(w, 1, 1, 5);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(at(3, 3 + i), attrs[i]) << i;
  EXPECT_EQ(at(3, 7) & 0x0F, 0x0F);  // bright stays bright
  win_invert(w, 1, 20, 100);          // cut at the window's edge
  EXPECT_EQ(at(3, 30), scr_inverted(0x17));
  EXPECT_EQ(at(3, 31), 0x07);
}

TEST_F(WinTest, ReadTextStaysInItsBuffer) {
  const int w = win_open(2, 2, 8, 12, 7, 1, 17);  // width 10
  win_puts("abcdefghi");
  char buffer[16];
  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(win_read_text(w, 1, 1, 4, buffer), 1);
  EXPECT_STREQ(buffer, "abcd");
  EXPECT_EQ(buffer[5], '#');
  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(win_read_text(w, 1, 1, 40, buffer), 1);  // cut to width - 1
  EXPECT_STREQ(buffer, "abcdefghi");
  EXPECT_EQ(buffer[10], '#');
  EXPECT_EQ(win_read_text(w, 1, 1, 0, buffer), 0);
  EXPECT_EQ(win_read_text(9, 1, 1, 3, buffer), 0);
}

TEST_F(WinTest, FormattedOutputIsBounded) {
  const int w = win_open(0, 0, 24, 79, 7, 1, 17);
  const std::string long_text(700, 'x');
  EXPECT_EQ(win_printf("%s", long_text.c_str()), 511);
  EXPECT_EQ(win_printf_at(w, 1, 1, "%d-%s", 42, "ok"), 5);
  EXPECT_EQ(text(1, 1, 5), "42-ok");
  EXPECT_EQ(text(7, 43, 2), "x ");  // 511 = 6 rows of 78 and 43 more
  EXPECT_EQ(win_printf_at(9, 1, 1, "no"), -1);
}

TEST_F(WinTest, OutputOutsideTheWindowIsDropped) {
  const auto before = screen();
  const int w = win_open(5, 5, 9, 15, 7, 1, 17);
  const auto opened = screen();
  win_goto(w, -3, -3);
  win_puts("ab");
  win_goto(w, 2, 40);
  win_puts("zz");
  win_putc_at(w, 200, 200, 'q');
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c)
      if (r < 5 || r > 9 || c < 5 || c > 15) {
        EXPECT_EQ(scr_get_cell(r, c), before[r * 80 + c]) << r << "," << c;
      }
  EXPECT_EQ(text(6, 6, 2), "  ");
  (void)opened;
}

TEST_F(WinTest, ClearAndScrollUseTheTextAttribute) {
  const int w = win_open(2, 2, 6, 12, 7, 1, 17);
  win_puts("row1\nrow2\nrow3");
  win_color(4, 7);  // drawing attribute only
  EXPECT_EQ(win_scroll(w, 0, 1), 1);
  EXPECT_EQ(text(3, 3, 4), "row2");
  EXPECT_EQ(scr_get_cell(5, 3), 0x1720);
  EXPECT_EQ(win_scroll(w, 3, 2), 1);  // two columns right
  EXPECT_EQ(text(3, 3, 6), "  row2");
  EXPECT_EQ(ch(3, 12), 0xB3);
  EXPECT_EQ(win_clear(w), 1);
  EXPECT_EQ(scr_get_cell(3, 5), 0x1720);
  EXPECT_EQ(cursor().row, 3);
  EXPECT_EQ(cursor().column, 3);
}

TEST_F(WinTest, MonochromeSelectWorksOnTheShadowCopy) {
  start(pc::Adapter::mono);
  EXPECT_EQ(scr.kind, DisplayKind::monochrome);
  EXPECT_EQ(scr.segment, 0xB000);
  ASSERT_NE(scr_shadow_copy(), nullptr);
  fill_pattern();
  const auto bare = screen();
  const int a = win_open(2, 2, 12, 40, 15, 0, 17);
  win_puts("A");
  const int b = win_open(8, 20, 18, 60, 0, 7, 17);
  ASSERT_EQ(win_select(a), 1);
  EXPECT_EQ(ch(12, 30), 0xC4);
  EXPECT_EQ(ch(8, 41), 0xC4);
  EXPECT_EQ(pc::inportb(pc::kMonoModePort), pc::peekb(pc::kBiosDataSegment, 0x65));  // display back on
  win_close(b);
  win_close(a);
  EXPECT_EQ(screen(), bare);
}

TEST_F(WinTest, ColourSelectWithoutEgaCopiesThroughTheRetrace) {
  scr.ega_vga = false;  // a plain colour card: every access waits for the retrace
  fill_pattern();
  const auto bare = screen();
  const int a = win_open(2, 2, 12, 40, 15, 1, 2);
  const int b = win_open(8, 20, 18, 60, 0, 7, 17);
  ASSERT_EQ(win_select(a), 1);
  EXPECT_EQ(ch(12, 30), 0xCD);
  std::vector<uint16_t> back(80 * 25);
  scr_copy_in(3 * 4096, back.data(), 4000);  // the back page shown meanwhile is the screen before
  EXPECT_EQ(back[8 * 80 + 30] & 0xFF, 0xC4);
  EXPECT_EQ(back[12 * 80 + 30] & 0xFF, ' ');
  win_close(a);
  win_close(b);
  EXPECT_EQ(screen(), bare);
}

TEST_F(WinTest, FurtherOperations) {
  fill_pattern();
  const auto bare = screen();
  const int w = win_open(5, 5, 9, 20, 15, 1, 17);
  win_puts("moving");
  ASSERT_EQ(win_move(w, 1, 3), 1);  // three rows down
  ASSERT_EQ(win_move(w, 3, 2), 1);  // two columns right
  EXPECT_EQ(text(9, 8, 6), "moving");
  EXPECT_EQ(win_read_cell(w, 1, 1), 0x1F6D);
  EXPECT_EQ(win_read_cell(w, 1, 99), 0);
  win_close(w);
  EXPECT_EQ(screen(), bare);

  win_color(2, 0);  // no window open: the screen attribute
  win_hline(0, 75, '-', 10);
  EXPECT_EQ(text(0, 75, 5), "-----");
  EXPECT_EQ(scr_get_cell(1, 0), bare[80]);
  win_vline(22, 3, '|', 5);
  EXPECT_EQ(scr_get_cell(24, 3), 0x027C);
  win_invert_at(0, 78, 5);
  EXPECT_EQ(at(0, 79), 0x20);
}

TEST_F(WinTest, AnyOrderOfOperationsGivesTheScreenBack) {
  for (pc::Adapter adapter : {pc::Adapter::vga, pc::Adapter::mono}) {
    start(adapter);
    fill_pattern();
    const auto bare = screen();
    std::minstd_rand random(7);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int step = 0; step < 400; ++step) {
      const int w = 1 + pick(12);
      switch (pick(7)) {
        case 0: {
          const int top = pick(20), left = pick(60);
          win_open(top, left, top + 2 + pick(4), left + pick(19), pick(16), pick(8), pick(5) + 16 * pick(2));
          win_printf("%d", step);
          break;
        }
        case 1: win_select(w); break;
        case 2: win_close(w); break;
        case 3: win_hide(w); break;
        case 4: win_show(w); break;
        case 5: win_move_to(w, pick(25), pick(80)); break;
        default: win_puts_at(w, 1, 1, "text\n"); break;
      }
    }
    win_close_all();
    EXPECT_EQ(screen(), bare);
  }
}

TEST_F(WinTest, TextScreenAndPictureAreKeptAcrossModeSwitches) {
  fill_pattern();
  win_open(2, 2, 8, 30, 15, 1, 17);
  win_puts("text");
  scr_cursor_size(8);
  const auto text_screen = screen();
  const Cursor before = cursor();
  win_save_text_screen();
  EXPECT_EQ(scr.kind, DisplayKind::graphics);
  EXPECT_EQ(pc::peekb(pc::kBiosDataSegment, 0x49), 6);
  pc::pokeb(0xB800, 100, 0x5A);  // the program draws its picture
  win_restore_text_screen();
  EXPECT_EQ(pc::peekb(pc::kBiosDataSegment, 0x49), 3);
  EXPECT_EQ(screen(), text_screen);
  EXPECT_EQ(cursor().row, before.row);
  EXPECT_EQ(cursor().column, before.column);
  EXPECT_EQ(cursor().shape, before.shape);
  win_puts("!");
  EXPECT_EQ(text(3, 3, 5), "text!");
  win_save_text_screen();
  EXPECT_EQ(pc::peekb(0xB800, 100), 0x5A);  // the picture comes back
  win_restore_text_screen();
  EXPECT_EQ(text(3, 3, 5), "text!");

  start(pc::Adapter::mono);  // no graphics mode: the screen stays as it is
  fill_pattern();
  const auto mono_screen = screen();
  win_save_text_screen();
  EXPECT_EQ(scr.kind, DisplayKind::monochrome);
  win_restore_text_screen();
  EXPECT_EQ(screen(), mono_screen);
}

TEST_F(WinTest, GraphicsModeDrawsNothing) {
  scr_set_mode('g', 80);
  EXPECT_EQ(scr.kind, DisplayKind::graphics);
  EXPECT_EQ(win_open(2, 2, 8, 30, 15, 1, 17), 0);
  win_text_mode(80);
  EXPECT_EQ(scr.kind, DisplayKind::colour);
  EXPECT_EQ(win_open(2, 2, 8, 30, 15, 1, 17), 1);
}

}  // namespace
