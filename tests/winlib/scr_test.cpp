#include "pc_testing.h"
#include "screen_fixture.h"

namespace {

using ScrTest = ScreenTest;

TEST_F(ScrTest, DetectsTheDisplay) {
  struct Case {
    pc::Adapter adapter;
    DisplayKind kind;
    uint16_t segment;
    bool ega_vga;
    uint16_t cursor_of_two;  // scr_cursor_size(2)
  };
  const Case cases[] = {
      {pc::Adapter::vga, DisplayKind::colour, 0xB800, true, 0x0607},
      {pc::Adapter::mono, DisplayKind::monochrome, 0xB000, false, 0x0C0D},
  };
  for (const Case& c : cases) {
    start(c.adapter);
    EXPECT_EQ(scr.kind, c.kind);
    EXPECT_EQ(scr.segment, c.segment);
    EXPECT_EQ(scr.ega_vga, c.ega_vga);
    EXPECT_EQ(scr.rows, 25);
    EXPECT_EQ(scr.columns, 80);
    EXPECT_EQ(scr_shadow_copy() != nullptr, c.kind == DisplayKind::monochrome);
    scr_cursor_size(2);
    EXPECT_EQ(cursor().shape, c.cursor_of_two);
  }
}

TEST_F(ScrTest, DetectsTheKindOfEachStartMode) {
  struct Case {
    uint8_t mode;
    DisplayKind kind;
    int columns;
  };
  const Case cases[] = {
      {1, DisplayKind::colour, 40},
      {2, DisplayKind::colour, 80},
      {4, DisplayKind::graphics, 40},
      {6, DisplayKind::graphics, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    pc::reset_machine(pc::Adapter::vga);
    pc::Regs r;
    r.al = c.mode;  // AH = 00h: the mode the program finds at start
    pc::int10(r);
    winlib_reset_for_tests();
    scr_init();
    EXPECT_EQ(scr.kind, c.kind);
    EXPECT_EQ(scr.columns, c.columns);
    EXPECT_EQ(scr.segment, 0xB800);
    EXPECT_TRUE(scr.ega_vga);
  }
}

TEST_F(ScrTest, ModeSevenWithoutMonochromeEquipmentCountsAsColour) {
  pc::reset_machine(pc::Adapter::mono);
  pc::pokeb(pc::kBiosDataSegment, 0x10, 0x20);  // equipment word: 80 x 25 colour
  winlib_reset_for_tests();
  scr_init();
  EXPECT_EQ(scr.kind, DisplayKind::colour);
  EXPECT_EQ(scr.segment, 0xB800);
  EXPECT_EQ(scr_shadow_copy(), nullptr);
}

TEST_F(ScrTest, InitWorksOnlyOnce) {
  scr_goto(10, 10);
  scr_init();
  EXPECT_EQ(scr.start_row, 0);
  scr_cursor_restore();
  EXPECT_EQ(cursor().row, 0);
}

TEST_F(ScrTest, CursorSizeOutOfRangeLeavesTheShape) {
  const uint16_t before = cursor().shape;
  for (int n : {0, 9, 20}) {
    scr_cursor_size(n);
    EXPECT_EQ(cursor().shape, before) << n;
  }
  scr_cursor_size(8);
  EXPECT_EQ(cursor().shape, 0x0007);
  scr_cursor_hide();
  EXPECT_EQ(cursor().shape >> 8, 0x20);
}

TEST_F(ScrTest, CellsNeverLeaveTheScreen) {
  scr_put_cells(24, 78, 'x', 0x1F, 50);  // stops at the last cell
  EXPECT_EQ(scr_get_cell(24, 79), 0x1F78);
  uint16_t next_page[4];
  scr_copy_in(4000, next_page, sizeof next_page);
  for (uint16_t cell : next_page) EXPECT_EQ(cell, 0x0720);
  for (auto [row, column] : {std::pair{-1, 0}, {25, 0}, {0, -1}, {0, 80}}) {
    scr_put_cells(row, column, 'y', 0x4F, 3);
    EXPECT_EQ(scr_get_cell(row, column), 0x0720);
  }
  EXPECT_EQ(scr_get_cell(0, 0), 0x0720);
  uint16_t big[4] = {1, 2, 3, 4};
  scr_copy_out(32768 - 4, big, sizeof big);  // the copy is cut at the end of video memory
  scr_copy_in(32768 - 4, big, sizeof big);
  EXPECT_EQ(big[0], 1);
  EXPECT_EQ(big[2], 3);
}

TEST_F(ScrTest, HorizontalShiftsBlankTheFreedCellAndTurnTheDisplayBackOn) {
  for (int c = 0; c < 6; ++c) scr_put_cells(3, 10 + c, static_cast<uint8_t>('a' + c), 0x07, 1);
  scr.attribute = 0x1E;
  scr_scroll(3, 10, 3, 15, 2, 2);
  EXPECT_EQ(text(3, 10, 6), "cdef  ");
  EXPECT_EQ(at(3, 15), 0x1E);
  scr_scroll(3, 10, 3, 15, 3, 1);
  EXPECT_EQ(text(3, 10, 6), " cdef ");
  EXPECT_EQ(pc::inportb(pc::kColorModePort), pc::peekb(pc::kBiosDataSegment, 0x65));
  scr_scroll(-5, -5, 40, 100, 0, 0);  // clipped to the screen
  EXPECT_EQ(scr_get_cell(24, 79), 0x1E20);
}

TEST_F(ScrTest, OnlyAPlainColourCardIsSwitchedOffForAHorizontalShift) {
  for (bool ega_vga : {true, false}) {
    SCOPED_TRACE(ega_vga);
    start();
    scr.ega_vga = ega_vga;
    pc::outportb(pc::kColorModePort, 0x01);  // a value the BIOS would not write back
    scr_scroll(3, 10, 3, 15, 2, 1);
    EXPECT_EQ(pc::inportb(pc::kColorModePort), ega_vga ? 0x01 : pc::peekb(pc::kBiosDataSegment, 0x65));
  }
}

TEST_F(ScrTest, RetraceWaitsOnAPlainColourCardStillEnd) {
  scr.ega_vga = false;
  scr_put_cells(5, 5, 'r', 0x2A, 3);
  EXPECT_EQ(scr_get_cell(5, 7), 0x2A72);
  scr_copy_video(5 * 160 + 10, 6 * 160, 6);
  EXPECT_EQ(scr_get_cell(6, 2), 0x2A72);
}

TEST_F(ScrTest, BiosKindsGoThroughTheVideoService) {
  scr.kind = DisplayKind::other;
  scr_goto(7, 7);
  scr_put_cells(3, 78, 'b', 0x5E, 4);  // on along video memory into the next row
  EXPECT_EQ(scr_get_cell(4, 1), 0x5E62);
  EXPECT_EQ(scr_get_cell(4, 2), 0x0720);
  EXPECT_EQ(pc::peekb(0xB800, (4 * 80 + 1) * 2), 'b');
  EXPECT_EQ(cursor().row, 7);  // the cursor stays where it was set
  EXPECT_EQ(cursor().column, 7);
}

TEST_F(ScrTest, ModeSetOnlyWhereTheAdapterHasIt) {
  scr_set_mode('t', 40);
  EXPECT_EQ(scr.columns, 40);
  EXPECT_EQ(pc::peekb(pc::kBiosDataSegment, 0x49), 1);
  scr_set_mode('g', 80);
  EXPECT_EQ(scr.kind, DisplayKind::graphics);
  EXPECT_EQ(pc::peekb(pc::kBiosDataSegment, 0x49), 6);
  start(pc::Adapter::mono);
  scr_set_mode('t', 80);
  EXPECT_EQ(scr.kind, DisplayKind::monochrome);
  EXPECT_EQ(pc::peekb(pc::kBiosDataSegment, 0x49), 7);
}

TEST_F(ScrTest, DisplayOffAndOnThroughTheModeRegister) {
  scr_display_off();
  EXPECT_EQ(pc::inportb(pc::kColorModePort), 0x25);
  scr_display_on();
  EXPECT_EQ(pc::inportb(pc::kColorModePort), pc::peekb(pc::kBiosDataSegment, 0x65));
  start(pc::Adapter::mono);
  scr_display_off();
  EXPECT_EQ(pc::inportb(pc::kMonoModePort), 0x25);
}

}  // namespace
