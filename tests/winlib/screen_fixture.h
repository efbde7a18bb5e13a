#pragma once
// A fresh emulated PC and library per test, and readers for what the screen holds.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pc.h"
#include "pc_testing.h"
#include "scr.h"
#include "win.h"
#include "winlib_testing.h"

struct ScreenTest : ::testing::Test {
  void start(pc::Adapter adapter = pc::Adapter::vga) {
    pc::reset_machine(adapter);
    winlib_reset_for_tests();
    scr_init();
  }
  void SetUp() override { start(); }

  static uint8_t ch(int row, int column) { return scr_get_cell(row, column) & 0xFF; }
  static uint8_t at(int row, int column) { return scr_get_cell(row, column) >> 8; }
  static std::string text(int row, int column, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>(ch(row, column + i));
    return s;
  }
  // Every cell of the visible screen (page 0).
  static std::vector<uint16_t> screen() {
    std::vector<uint16_t> cells;
    for (int r = 0; r < scr.rows; ++r)
      for (int c = 0; c < scr.columns; ++c) cells.push_back(scr_get_cell(r, c));
    return cells;
  }
  // A recognisable background: each cell its own character and attribute.
  static void fill_pattern() {
    for (int r = 0; r < scr.rows; ++r)
      for (int c = 0; c < scr.columns; ++c)
        scr_put_cells(r, c, static_cast<uint8_t>('a' + (r + c) % 26), static_cast<uint8_t>(1 + r % 15), 1);
  }
  struct Cursor {
    int row, column;
    uint16_t shape;
  };
  static Cursor cursor() {
    pc::Regs r;
    r.ah = 0x03;
    pc::int10(r);
    return {r.dh, r.dl, r.cx()};
  }
};
