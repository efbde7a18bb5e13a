#pragma once
// A fresh emulated PC with the direct console open, and readers for the screen and bells.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "con.h"
#include "pc.h"
#include "winlib_testing.h"

struct ConsoleTest : ::testing::Test {
  void SetUp() override {
    pc::reset_machine(pc::Adapter::vga);
    winlib_reset_for_tests();
    con_open();
    bellsAtStart = pc::bells_sounded();
  }
  int bells() const { return pc::bells_sounded() - bellsAtStart; }
  static std::string text(int row, int column, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>(con_get_cell(row, column + i) & 0xFF);
    return s;
  }
  static uint8_t attribute(int row, int column) { return con_get_cell(row, column) >> 8; }
  static void push(std::initializer_list<uint16_t> keys) {
    for (uint16_t key : keys) pc::push_key(key);
  }
  static void type(const std::string& characters) {
    for (char c : characters) pc::push_key(static_cast<uint8_t>(c));
  }
  int bellsAtStart = 0;
};
