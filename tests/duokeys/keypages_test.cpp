// The help pages as text: their size, their words and their frames.
#include <gtest/gtest.h>

#include <string>

#include "keypages.h"
#include "screen.h"

namespace {

// Each line is searched by itself with its frame characters and its 255 sequences still in it, so
// a text is found only if it lies within one line and spells those bytes out.
bool onPage(int number, const std::string& text) {
  for (const std::string& line : helpPage(number))
    if (line.find(text) != std::string::npos) return true;
  return false;
}

TEST(DuokeysPages, EveryLineShowsEightyCharacters) {
  EXPECT_EQ(helpTitle(), std::string(18, '\xB0') + " Bilingual word processor DUOVERB. Vers 6.50. " + std::string(16, '\xB0'));
  // Pages count from 1, their lines from 0. The width is taken by shownLength because a line with
  // control sequences holds more bytes than it shows.
  for (int p = 1; p <= kHelpPages; ++p)
    for (int line = 0; line < kPageLines; ++line)
      EXPECT_EQ(shownLength(helpPage(p)[line]), 80) << "page " << p << " line " << line + 1;
}

TEST(DuokeysPages, HoldTheirTexts) {
  struct {
    int page;
    const char* text;
  } cases[] = {
      {1, "\xCD \xFF_CURSOR MOVING\xFF. \xCD"},
      {1, " to 320-th line   #320#j F2 "},
      {1, " to start of line SHFT-LEFT "},
      {1, "TEXT FRAGMENTS"},
      {1, " start rectangular fragment highlighting SHIFT-F3"},
      {1, " extend highlighting              - using arrows "},
      {1, " Highlighted fragment can be:"},
      {1, "replace all appearences of search context"},
      {1, "to replace context: seuence          CTRL-F2 "},
      {1, "MODES"},
      {1, " color/graphical   SHIFT-F9 "},
      {1, "DELETE"},
      {1, " fragment                      F3,arrows,CTRL-F3 "},
      {1, "MENU"},
      {1, " select option in menu         arrows,then ENTER "},
      {2, "\xBA First of all contexts for search and replace must be defined. For this purpo-\xBA"},
      {2, "\xBA    For global replacement select fragment and hit                - CTRL-F2   \xBA"},
      {2, "CONTEXT SEARCH and REPLACE"},
      {2, "FORMATTING"},
      {2, "\xBA   as a right bound (ALT-F7), as a left bound (F7), as indentation (CTRL-F7)  \xBA"},
      {3, "P  R  I  N  T  I  N  G"},
      {3, "\xBA    - through printing control window (calling by ALT-0)                      \xBA"},
      {3, "\xBA \xFF_CONTROL SEQUENCES\xFF. "},
      {3, "\xFF+"},
      {3, "\xFF=          - main line"},
      {3, "\xFFI#         - interval between lines (One of: 0.5, 1, 1.5, 2, 2.5, ...)"},
      {3, "\xFFU#fontName - font name for font number # (0 to 9)"},
      {3, "\xBA \xFF_PRINTER CONTROL MENU\xFF. "},
      {3, "\xBA   Use ENTER to change printer parameters inside print menu.                  \xBA"},
      {4, "SHFT-F10"},
      {4, "this help"},
      {4, "Russ/Eng"},
  };
  for (const auto& c : cases) EXPECT_TRUE(onPage(c.page, c.text)) << "page " << c.page << ": " << c.text;
  EXPECT_FALSE(onPage(4, "SHIFT-F10"));
  // The 255s before _ . and 7 vanish with the character after them, leaving a, b and c; 255 with +
  // shows as two and the 255 at the end as one, 3 + 2 + 1 = 6. The literal is split because 7c
  // would otherwise be read as more hex digits of the escape.
  EXPECT_EQ(shownLength("a\xFF_b\xFF.\xFF" "7c\xFF+\xFF"), 6) << "255 before another character shows";
}

TEST(DuokeysPages, EndWithTheWayOn) {
  const HelpPage& one = helpPage(1);
  EXPECT_EQ(one[23].substr(0, 25), std::string(25, '\xB0'));
  // The prompt takes 29 characters after 25 shaded ones, so 26 remain to its right.
  EXPECT_EQ(one[23].substr(25, 29), "\xB5 For next help page hit F1 \xC6");
  EXPECT_EQ(one[0].substr(0, 3), "\xC9\xCD\xCD");
  // The second substr runs to the end of the line, so this also fails if the line is not exactly
  // 80 bytes long.
  EXPECT_EQ(one[22].substr(0, 1) + one[22].substr(79), "\xC8\xBC");
  for (int p : {2, 3}) {
    const HelpPage& page = helpPage(p);
    EXPECT_EQ(page[21], "\xC9" + std::string(78, '\xCD') + "\xBB") << p;
    EXPECT_EQ(page[22].substr(27, 25), "For next help page hit F1") << p;
    EXPECT_EQ(page[23], "\xC8" + std::string(78, '\xCD') + "\xBC") << p;
  }
}

// Page 4's grid: a cell of each block, its key name above its two label lines.
TEST(DuokeysPages, LastPageGridAndPrompt) {
  const HelpPage& four = helpPage(4);
  // A block is ten bytes wide, nine of label and one of divider: cell(17, 5) reads bytes 50 to 58,
  // and byte 9 is the first divider.
  auto cell = [&](int line, int cell) { return four[line].substr(cell * 10, 9); };
  EXPECT_EQ(cell(1, 0), "   F1    ");
  EXPECT_EQ(cell(2, 0), "this help");
  EXPECT_EQ(cell(3, 0), "         ");
  EXPECT_EQ(cell(1, 2), " CTRL-F1 ");
  EXPECT_EQ(cell(3, 2), " context ");
  EXPECT_EQ(cell(1, 4), "SHIFT-F1 ");
  EXPECT_EQ(cell(2, 4), "         ");
  EXPECT_EQ(cell(3, 4), "    -    ");
  EXPECT_EQ(cell(17, 5), "SHFT-F10 ");
  EXPECT_EQ(cell(19, 7), "language ");
  EXPECT_EQ(four[1][9], '\xDB');
  EXPECT_EQ(four[4], std::string(80, '\xDB'));
  // ESC stands in a literal of its own because E is a hex digit and would be taken into the escape
  // before it.
  EXPECT_EQ(four[21], "To get information about specific key hit it. To finish help hit    \xB2\xB2\xB2" "ESC\xB2\xB2\xB2   ");
  EXPECT_EQ(four[22], std::string(80, '\xC4'));
  EXPECT_EQ(four[23], std::string(80, ' '));
}

}  // namespace
