#include <gtest/gtest.h>

#include <string>

#include "machine.h"
#include "pc.h"
#include "pc_testing.h"

namespace {

pc::Regs call10(uint8_t ah, uint8_t al = 0) {
  pc::Regs r;
  r.ah = ah;
  r.al = al;
  pc::int10(r);
  return r;
}

void gotoxy(int row, int column) {
  pc::Regs r;
  r.ah = 0x02;
  r.dh = static_cast<uint8_t>(row);
  r.dl = static_cast<uint8_t>(column);
  pc::int10(r);
}

uint8_t ch(int row, int column) { return pc::peekb(pc::kColorSegment, static_cast<uint16_t>((row * 80 + column) * 2)); }
uint8_t attr(int row, int column) {
  return pc::peekb(pc::kColorSegment, static_cast<uint16_t>((row * 80 + column) * 2 + 1));
}

// Row r of the screen holds the letter 'A' + r in attribute r.
void fill_rows() {
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c) {
      pc::pokeb(pc::kColorSegment, static_cast<uint16_t>((r * 80 + c) * 2), static_cast<uint8_t>('A' + r));
      pc::pokeb(pc::kColorSegment, static_cast<uint16_t>((r * 80 + c) * 2 + 1), static_cast<uint8_t>(r));
    }
}

TEST(Bios, AdaptersAtPowerOn) {
  struct Case {
    pc::Adapter adapter;
    uint8_t mode;
    uint16_t equipment_bits;
    uint8_t font_dl;  // DL after 1130h with DL preset to 0x55
  } cases[] = {{pc::Adapter::vga, 3, 0x20, 24}, {pc::Adapter::mono, 7, 0x30, 0x55}};
  for (const auto& c : cases) {
    pc::reset_machine(c.adapter);
    EXPECT_EQ(pc::peekb(pc::kBiosDataSegment, 0x49), c.mode);
    EXPECT_EQ(pc::int11() & 0x30, c.equipment_bits);
    pc::Regs r;
    r.set_ax(0x1130);
    r.dl = 0x55;
    pc::int10(r);
    EXPECT_EQ(r.dl, c.font_dl);
    pc::Regs m = call10(0x0F);
    EXPECT_EQ(m.al, c.mode);
    EXPECT_EQ(m.ah, 80);
    uint16_t segment = c.mode == 7 ? pc::kMonoSegment : pc::kColorSegment;
    EXPECT_EQ(pc::peekb(segment, 0), ' ');
    EXPECT_EQ(pc::peekb(segment, 1), 0x07);
    pc::Regs cur = call10(0x03);
    EXPECT_EQ(cur.dx(), 0);
    EXPECT_EQ(cur.cl, c.mode == 7 ? 0x0C : 0x07);  // underline at the bottom of the cell
  }
}

TEST(Bios, SetMode) {
  struct Case {
    uint8_t mode;
    uint8_t columns;
    uint8_t first_byte;  // of video memory after the clear
  } cases[] = {{1, 40, ' '}, {3, 80, ' '}, {4, 40, 0}, {6, 80, 0}, {7, 80, ' '}};
  for (const auto& c : cases) {
    pc::reset_machine(pc::Adapter::vga);
    pc::pokeb(c.mode == 7 ? pc::kMonoSegment : pc::kColorSegment, 0, 'x');
    call10(0x00, c.mode);
    pc::Regs r = call10(0x0F);
    EXPECT_EQ(r.al, c.mode);
    EXPECT_EQ(r.ah, c.columns);
    EXPECT_EQ(pc::peekb(pc::kBiosDataSegment, 0x49), c.mode);
    EXPECT_EQ(pc::peekb(pc::kBiosDataSegment, 0x4A), c.columns);
    EXPECT_EQ(pc::peekb(c.mode == 7 ? pc::kMonoSegment : pc::kColorSegment, 0), c.first_byte);
    EXPECT_EQ(pc::peekb(pc::kBiosDataSegment, 0x65), pc::inportb(c.mode == 7 ? pc::kMonoModePort : pc::kColorModePort));
  }
  pc::reset_machine(pc::Adapter::mono);
  call10(0x00, 3);  // a monochrome adapter has no colour modes
  EXPECT_EQ(call10(0x0F).al, 7);
}

TEST(Bios, CursorAndPages) {
  pc::reset_machine(pc::Adapter::vga);
  gotoxy(12, 34);
  pc::Regs shape;
  shape.ah = 0x01;
  shape.ch = 0x20;
  shape.cl = 0x07;
  pc::int10(shape);
  pc::Regs r = call10(0x03);
  EXPECT_EQ(r.dh, 12);
  EXPECT_EQ(r.dl, 34);
  EXPECT_EQ(r.cx(), 0x2007);
  EXPECT_EQ(pc::peekb(pc::kBiosDataSegment, 0x50), 34);
  EXPECT_EQ(pc::peekb(pc::kBiosDataSegment, 0x51), 12);
  EXPECT_EQ(pc::peekb(pc::kBiosDataSegment, 0x61), 0x20);
  EXPECT_FALSE(pc::machine::current_frame().cursor_visible);

  call10(0x05, 2);
  EXPECT_EQ(pc::peekb(pc::kBiosDataSegment, 0x62), 2);
  EXPECT_EQ(pc::peekb(pc::kBiosDataSegment, 0x4F), 0x20);  // page start 2000h
  EXPECT_EQ(call10(0x0F).bh, 2);
  EXPECT_EQ(pc::machine::current_frame().cells, reinterpret_cast<const uint16_t*>(pc::memory(pc::kColorSegment) + 0x2000));
  call10(0x05, 8);  // no such page
  EXPECT_EQ(pc::peekb(pc::kBiosDataSegment, 0x62), 2);
}

TEST(Bios, CursorShapeInFrame) {
  struct Case {
    pc::Adapter adapter;
    uint8_t start, end;
    bool visible, block;
  } cases[] = {{pc::Adapter::vga, 6, 7, true, false},   {pc::Adapter::vga, 0, 7, true, true},
               {pc::Adapter::vga, 0x20, 7, false, false}, {pc::Adapter::mono, 12, 13, true, false},
               {pc::Adapter::mono, 0, 13, true, true}};
  for (const auto& c : cases) {
    pc::reset_machine(c.adapter);
    pc::Regs r;
    r.ah = 0x01;
    r.ch = c.start;
    r.cl = c.end;
    pc::int10(r);
    pc::Frame f = pc::machine::current_frame();
    EXPECT_EQ(f.cursor_visible, c.visible) << int(c.start);
    if (c.visible) {
      EXPECT_EQ(f.cursor_block, c.block) << int(c.start);
    }
  }
}

TEST(Bios, ScrollRectangle) {
  struct Case {
    uint8_t ah, lines;
    int row;        // a row inside the rectangle
    char expected;  // its letter afterwards (' ' = blanked)
  } cases[] = {{0x06, 1, 5, 'G'}, {0x06, 2, 9, ' '}, {0x06, 2, 7, 'J'}, {0x07, 1, 5, ' '},
               {0x07, 1, 6, 'F'}, {0x06, 0, 7, ' '}, {0x07, 9, 9, ' '}};
  for (const auto& c : cases) {
    pc::reset_machine(pc::Adapter::vga);
    fill_rows();
    pc::Regs r;
    r.ah = c.ah;
    r.al = c.lines;
    r.bh = 0x1E;
    r.ch = 5;   // rows 5..9, columns 10..19
    r.cl = 10;
    r.dh = 9;
    r.dl = 19;
    pc::int10(r);
    EXPECT_EQ(ch(c.row, 10), c.expected) << int(c.ah) << " " << int(c.lines) << " " << c.row;
    EXPECT_EQ(ch(c.row, 19), c.expected);
    if (c.expected == ' ') {
      EXPECT_EQ(attr(c.row, 15), 0x1E);
    }
    EXPECT_EQ(ch(c.row, 9), 'A' + c.row);  // outside the rectangle
    EXPECT_EQ(ch(c.row, 20), 'A' + c.row);
    EXPECT_EQ(ch(4, 12), 'E');
    EXPECT_EQ(ch(10, 12), 'K');
  }
}

TEST(Bios, WriteAndReadCells) {
  pc::reset_machine(pc::Adapter::vga);
  gotoxy(0, 78);
  pc::Regs w;
  w.ah = 0x09;
  w.al = 'z';
  w.bl = 0x4F;
  w.set_cx(4);  // runs on along video memory into the next row
  pc::int10(w);
  EXPECT_EQ(ch(0, 79), 'z');
  EXPECT_EQ(attr(1, 1), 0x4F);
  EXPECT_EQ(ch(1, 2), ' ');
  EXPECT_EQ(call10(0x03).dl, 78);  // the cursor stays
  pc::Regs r = call10(0x08);
  EXPECT_EQ(r.al, 'z');
  EXPECT_EQ(r.ah, 0x4F);
}

TEST(Bios, TeletypeWrapsAndScrolls) {
  pc::reset_machine(pc::Adapter::vga);
  fill_rows();
  gotoxy(24, 78);
  for (char c : std::string("ab") + "c") call10(0x0E, static_cast<uint8_t>(c));
  EXPECT_EQ(ch(23, 78), 'a');  // the screen moved up one line after the wrap
  EXPECT_EQ(ch(23, 79), 'b');
  EXPECT_EQ(ch(24, 0), 'c');
  EXPECT_EQ(ch(24, 1), ' ');
  EXPECT_EQ(attr(24, 1), 24);  // the new line takes the attribute under the cursor
  EXPECT_EQ(ch(0, 0), 'B');
  pc::Regs r = call10(0x03);
  EXPECT_EQ(r.dh, 24);
  EXPECT_EQ(r.dl, 1);

  struct Case {
    uint8_t code;
    int row, column;  // cursor after it, from (10, 5)
  } moves[] = {{8, 10, 4}, {13, 10, 0}, {10, 11, 5}, {7, 10, 5}};
  for (const auto& m : moves) {
    gotoxy(10, 5);
    call10(0x0E, m.code);
    r = call10(0x03);
    EXPECT_EQ(r.dh, m.row) << int(m.code);
    EXPECT_EQ(r.dl, m.column) << int(m.code);
  }
  EXPECT_EQ(ch(10, 5), 'L');  // control codes write nothing (the screen moved up once)
}

TEST(Bios, StatusPortAndModeControl) {
  pc::reset_machine(pc::Adapter::vga);
  uint8_t a = pc::inportb(pc::kStatusPort), b = pc::inportb(pc::kStatusPort);
  EXPECT_EQ(a ^ b, 0x09);  // a wait for either edge of the retrace always ends
  uint8_t bios_value = pc::peekb(pc::kBiosDataSegment, 0x65);
  EXPECT_TRUE(pc::machine::current_frame().video_on);
  pc::outportb(pc::kColorModePort, 0x25);
  EXPECT_FALSE(pc::machine::current_frame().video_on);
  EXPECT_EQ(pc::peekb(pc::kBiosDataSegment, 0x65), bios_value);
  pc::outportb(pc::kColorModePort, bios_value);
  EXPECT_TRUE(pc::machine::current_frame().video_on);

  pc::Regs r;
  r.set_ax(0x2B01);
  r.set_cx(0x4445);
  r.set_dx(0x5351);
  pc::int21(r);
  EXPECT_EQ(r.al, 0xFF);
  EXPECT_EQ(pc::memory(0xA000), nullptr);
  EXPECT_EQ(pc::memory_size(pc::kColorSegment), 0x8000u);
  EXPECT_EQ(pc::memory_size(pc::kMonoSegment), 0x1000u);
}

}  // namespace
