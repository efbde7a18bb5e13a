#pragma once
// A fresh emulated PC with the direct console open, and readers for the screen and bells.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "con.h"
#include "machine_keys.h"
#include "pc.h"
#include "pc_testing.h"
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
  // The keys of a key script ("Down", "C-Bksp", "\"text\"") into the type-ahead.
  static void script(const std::string& tokens) {
    for (std::size_t i = 0; i < tokens.size();) {
      if (tokens[i] == ' ') {
        ++i;
        continue;
      }
      std::size_t end = i + 1;
      if (tokens[i] == '"') {
        while (end < tokens.size() && tokens[end] != '"') end += tokens[end] == '\\' ? 2 : 1;
        ++end;
      } else {
        end = std::min(tokens.find(' ', i), tokens.size());
      }
      auto keys = pc::script_token_keys(tokens.substr(i, end - i));
      ASSERT_TRUE(keys) << tokens.substr(i, end - i);
      for (uint16_t key : *keys) pc::push_key(key);
      i = end;
    }
  }
  int bellsAtStart = 0;
};
