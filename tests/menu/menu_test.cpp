// Menus driven by keys in the type-ahead of a private machine.

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>

#include "machine_keys.h"
#include "menu.h"
#include "pc.h"
#include "pc_testing.h"
#include "scr.h"
#include "win.h"
#include "winlib_testing.h"

namespace {

void pushKeys(const std::string& script) {
  std::istringstream in(script);
  std::string token;
  while (in >> token) {
    auto keys = pc::script_token_keys(token);
    ASSERT_TRUE(keys) << token;
    for (auto key : *keys) pc::push_key(key);
  }
}

uint8_t charAt(int row, int column) { return static_cast<uint8_t>(scr_get_cell(row, column)); }
uint8_t attrAt(int row, int column) { return static_cast<uint8_t>(scr_get_cell(row, column) >> 8); }

std::string textAt(int row, int column, int count) {
  std::string s;
  for (int c = column; c < column + count; ++c) s += static_cast<char>(charAt(row, c));
  return s;
}

constexpr uint8_t kBar = 0x17;    // item colours (1, 7) swapped
constexpr uint8_t kItems = 0x71;  // item foreground 1 on background 7

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::reset_machine(pc::Adapter::vga);
    winlib_reset_for_tests();
    menu_free_all();
    menu_stack_off();
    scr_init();
    for (int r = 0; r < 25; ++r) scr_put_cells(r, 0, '.', 0x07, 80);
    menus = {create("Alpha,Beta,Gamma"), create("One,Two,Three,Four,Five,Six"), create("Seven,Eight"),
             create("Nine,Ten"), 0};
  }
  static int create(const char* text) { return menu_create(1, 7, 1, 7, text); }
  int bar(const std::string& keys) {
    pushKeys(keys);
    return menu_bar(menus.data(), 1);
  }
  std::array<int, 5> menus{};
};

struct KeyCase {
  const char* keys;
  int code;
};

class MenuCodes : public MenuTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MenuCodes, KeysGiveTheMenuCode) { EXPECT_EQ(bar(GetParam().keys), GetParam().code) << GetParam().keys; }

INSTANTIATE_TEST_SUITE_P(
    Bar, MenuCodes,
    ::testing::Values(KeyCase{"Enter", 257}, KeyCase{"Down Down Enter", 259}, KeyCase{"Up Enter", 262},
                      KeyCase{"Down Down Down Down Down Down Enter", 257}, KeyCase{"Right Enter", 513},
                      KeyCase{"Left Enter", 769}, KeyCase{"Left Down Enter", 770},
                      KeyCase{"Right Right Right Enter", 257}, KeyCase{"Down Down F1", 359},
                      KeyCase{"Left Down F1", 870}, KeyCase{"Esc", 0}, KeyCase{"Down Esc", 0},
                      KeyCase{"PgDn Home Down Enter", 258},
                      // letters choose bar entries, both cases, and never items
                      KeyCase{"\"b\" Enter", 513}, KeyCase{"\"G\" Down Enter", 770}, KeyCase{"\"x\" Enter", 257},
                      KeyCase{"\"t\" Enter", 257},
                      // a letter resets the item left to the first; Left and Right keep it
                      KeyCase{"Down \"b\" Left Enter", 257}, KeyCase{"Right Down Left Right Enter", 513}));

TEST_F(MenuTest, TheLastEntryWithTheLetterWins) {
  menus[0] = create("Alpha,Beta,Bravo");
  EXPECT_EQ(bar("\"B\" Enter"), 769);
}

TEST_F(MenuTest, ItemsAndEntriesAreRememberedAcrossCalls) {
  EXPECT_EQ(bar("Down Down Enter"), 259);
  EXPECT_EQ(bar("Enter"), 259);
  EXPECT_EQ(bar("Right Down Esc"), 0);
  // Esc takes the bar back to its first entry; each pull-down keeps the item it was left on.
  EXPECT_EQ(bar("Enter"), 259);
  EXPECT_EQ(bar("Right Enter"), 514);
}

TEST_F(MenuTest, BarRowsAreDrawnAndGivenBack) {
  ASSERT_EQ(bar("Right Enter"), 513);
  EXPECT_EQ(textAt(0, 0, 20), "Alpha  Beta  Gamma  ");
  for (int c = 0; c < 80; ++c) {
    const bool chosen = c >= 7 && c < 11;
    EXPECT_EQ(attrAt(0, c), chosen ? 0x71 : kBar) << c;
    EXPECT_EQ(charAt(1, c), 0xC4) << c;
    EXPECT_EQ(attrAt(1, c), kBar) << c;
  }
  EXPECT_EQ(scr_get_cell(2, 7), 0x072E) << "the pull-down is closed";
  menu_free_bar();
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 80; ++c) ASSERT_EQ(scr_get_cell(r, c), 0x072E) << r << "," << c;
}

TEST_F(MenuTest, LimitsOfTheTable) {
  const int zero[] = {0};
  EXPECT_EQ(menu_bar(zero, 1), -1);
  EXPECT_EQ(scr_get_cell(0, 0), 0x072E);
  while (create("x") != 0) {
  }
  EXPECT_EQ(create("y"), 0);
}

TEST_F(MenuTest, TextsBeyondTheLimitsAreCut) {
  std::string text(40, 'w');
  for (int i = 0; i < 24; ++i) text += ",x";
  const int menu = create(text.c_str());
  menu_stack_on();
  pushKeys("Enter");
  ASSERT_EQ(menu_popup(menu, 1, 0, 17), 1);
  // 20 items of at most 29 characters: rows 1..22, columns 0..31.
  EXPECT_EQ(textAt(2, 1, 30), std::string(29, 'w') + " ");
  EXPECT_EQ(charAt(1, 31), 0xBF);
  EXPECT_EQ(charAt(22, 0), 0xC0);
  EXPECT_EQ(textAt(21, 1, 2), "x ");
  EXPECT_EQ(charAt(23, 0), '.');
  menu_close_stacked();
}

struct ListCase {
  const char* keys;
  int result;
};

class Horizontal : public MenuTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(Horizontal, KeysChooseAnEntry) {
  pushKeys(GetParam().keys);
  EXPECT_EQ(menu_horizontal(menus[0]), GetParam().result) << GetParam().keys;
  EXPECT_EQ(scr_get_cell(0, 0), 0x072E) << "the rows under it are given back";
}

INSTANTIATE_TEST_SUITE_P(Menu, Horizontal,
                         ::testing::Values(ListCase{"Enter", 1}, ListCase{"Right Enter", 2}, ListCase{"Left Enter", 3},
                                           ListCase{"Right Right Right Enter", 1}, ListCase{"\"g\"", 3},
                                           ListCase{"\"q\" Esc", 0}));

class Popup : public MenuTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(Popup, KeysChooseAnItem) {
  pushKeys(GetParam().keys);
  EXPECT_EQ(menu_popup(menus[1], 5, 10, 17), GetParam().result) << GetParam().keys;
  EXPECT_EQ(scr_get_cell(5, 10), 0x072E) << "the pop-up is closed";
}

INSTANTIATE_TEST_SUITE_P(Menu, Popup,
                         ::testing::Values(ListCase{"Enter", 1}, ListCase{"Down Enter", 2}, ListCase{"Up Enter", 6},
                                           ListCase{"\"t\"", 2}, ListCase{"\"S\"", 6}, ListCase{"Esc", 0}));

TEST_F(MenuTest, AStackedPopupShowsOneHighlightOnItsChoice) {
  menu_stack_on();
  const ListCase cases[] = {
      {"\"z\" F1 Left Down Enter", 2},  // keys it ignores leave the highlight alone
      {"\"f\"", 4},                     // a letter chooses the first item with it
  };
  for (const auto& c : cases) {
    pushKeys(c.keys);
    ASSERT_EQ(menu_popup(menus[1], 5, 10, 17), c.result) << c.keys;
    // Rows 6..11 hold the items, columns 11..16 the inside line.
    for (int row = 6; row <= 11; ++row)
      for (int col = 11; col <= 16; ++col)
        EXPECT_EQ(attrAt(row, col), row == 5 + c.result ? kBar : kItems) << c.keys << " " << row << "," << col;
    menu_close_stacked();
  }
}

TEST_F(MenuTest, ScrollingPopupShowsArrowsWhileItemsLieBeyond) {
  menu_stack_on();  // a chosen pop-up stays on the screen
  // Window rows 5..9, columns 10..17 (widest item 5); three rows shown, arrows at column 16.
  struct Case {
    const char* keys;
    int result;
    const char* firstShown;
    uint8_t up, down;
  };
  const Case cases[] = {
      {"Down Down Down Enter", 4, "Two", 24, 25},  // Four is the last row shown
      {"Up Enter", 3, "Two", 24, 25},              // opens on the remembered Four
      {"Up Up Enter", 1, "One", 0xC4, 25},
      {"Up Enter", 6, "Four", 24, 0xC4},  // wraps to the last item
  };
  for (const auto& c : cases) {
    pushKeys(c.keys);
    EXPECT_EQ(menu_popup_scroll(menus[1], 5, 10, 17, 3), c.result) << c.keys;
    EXPECT_EQ(textAt(6, 11, 3), std::string(c.firstShown).substr(0, 3)) << c.keys;
    EXPECT_EQ(charAt(5, 16), c.up) << c.keys;
    EXPECT_EQ(charAt(9, 16), c.down) << c.keys;
    menu_close_stacked();
    EXPECT_EQ(scr_get_cell(5, 10), 0x072E);
  }
}

TEST_F(MenuTest, StackedPopupsStepBack) {
  menu_stack_on();
  pushKeys("Down Enter");
  ASSERT_EQ(menu_popup(menus[1], 3, 3, 17), 2);
  pushKeys("Enter");
  ASSERT_EQ(menu_popup(menus[2], 6, 20, 17), 1);
  EXPECT_EQ(textAt(7, 21, 5), "Seven");
  pushKeys("Down Down Enter");  // the first pop-up runs again from its item Two
  EXPECT_EQ(menu_step_back(), 4);
  EXPECT_EQ(scr_get_cell(7, 21), 0x072E);
  EXPECT_EQ(textAt(4, 4, 3), "One");
  menu_close_stacked();
  EXPECT_EQ(scr_get_cell(4, 4), 0x072E);
  EXPECT_EQ(menu_step_back(), 0);
}

}  // namespace
