// The presenter's bytes replayed through a terminal model must show exactly the frame.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "terminal_model.h"
#include "terminal_present.h"

namespace {

using pc::ColourMode;
using pc::Frame;
using pc::TerminalRecord;
using pc::TerminalSize;

constexpr std::array<uint32_t, 16> kVgaRgb = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                              0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                              0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
// PC blue-green-red order to ANSI red-green-blue order.
constexpr std::array<uint32_t, 8> kAnsiOfPc = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr std::array<ColourMode, 3> kModes = {ColourMode::truecolor, ColourMode::ansi16, ColourMode::none};

const char* name_of(ColourMode mode) {
  return mode == ColourMode::truecolor ? "truecolor" : mode == ColourMode::ansi16 ? "ansi16" : "none";
}

// A text screen to draw on, as video memory holds it.
struct Screen {
  int rows, columns;
  std::vector<uint16_t> cells;
  int cursor_row = 0, cursor_column = 0;
  bool cursor_visible = false, cursor_block = false, video_on = true, monochrome = false;

  explicit Screen(int r = 25, int c = 80, uint8_t attribute = 0x17)
      : rows(r), columns(c), cells(static_cast<std::size_t>(r * c), static_cast<uint16_t>(attribute << 8 | ' ')) {}

  uint16_t& at(int r, int c) { return cells[static_cast<std::size_t>(r * columns + c)]; }
  void put(int r, int c, uint8_t code, uint8_t attribute) { at(r, c) = static_cast<uint16_t>(attribute << 8 | code); }
  void text(int r, int c, std::string_view s, uint8_t attribute) {
    for (char ch : s) put(r, c++, static_cast<uint8_t>(ch), attribute);
  }
  void fill(int r, int c, int height, int width, uint8_t code, uint8_t attribute) {
    for (int i = r; i < r + height; ++i)
      for (int j = c; j < c + width; ++j) put(i, j, code, attribute);
  }
  void recolour(int r, int c, int width, uint8_t attribute) {
    for (int j = c; j < c + width; ++j) put(r, j, static_cast<uint8_t>(at(r, j) & 0xFF), attribute);
  }
  // A framed window in code page 866 double lines.
  void window(int r, int c, int height, int width, uint8_t attribute) {
    fill(r, c, height, width, ' ', attribute);
    for (int j = c + 1; j < c + width - 1; ++j) {
      put(r, j, 0xCD, attribute);
      put(r + height - 1, j, 0xCD, attribute);
    }
    for (int i = r + 1; i < r + height - 1; ++i) {
      put(i, c, 0xBA, attribute);
      put(i, c + width - 1, 0xBA, attribute);
    }
    put(r, c, 0xC9, attribute);
    put(r, c + width - 1, 0xBB, attribute);
    put(r + height - 1, c, 0xC8, attribute);
    put(r + height - 1, c + width - 1, 0xBC, attribute);
  }

  Frame frame() const {
    Frame f;
    f.cells = cells.data();
    f.rows = rows;
    f.columns = columns;
    f.cursor_row = cursor_row;
    f.cursor_column = cursor_column;
    f.cursor_visible = cursor_visible;
    f.cursor_block = cursor_block;
    f.video_on = video_on;
    f.monochrome = monochrome;
    return f;
  }
};

// The screen of a typical program: a menu bar, a key bar and a framed window.
Screen typical_screen() {
  Screen s;
  s.fill(0, 0, 1, 80, ' ', 0x70);
  s.text(0, 2, " Choice   Problem   Help   Quit ", 0x70);
  s.recolour(0, 2, 8, 0x07);
  s.fill(24, 0, 1, 80, ' ', 0x30);
  s.text(24, 1, "F1 Help  F10 Menu  Esc Leave", 0x30);
  s.window(5, 10, 12, 50, 0x1F);
  s.text(6, 12, "\x10 Alternative 1: the house by the river", 0x1E);
  s.text(8, 12, "Grade 3 on price, 1 on size", 0x9F);
  return s;
}

kt::Colour expected_colour(int pc, ColourMode mode) {
  if (mode == ColourMode::truecolor) return {kt::Colour::rgb, kVgaRgb[pc]};
  return {kt::Colour::indexed, kAnsiOfPc[pc & 7] + (pc & 8)};
}

int luminance(int pc) {
  uint32_t rgb = kVgaRgb[pc];
  return 299 * static_cast<int>(rgb >> 16) + 587 * static_cast<int>(rgb >> 8 & 0xFF) + 114 * static_cast<int>(rgb & 0xFF);
}

// A monochrome adapter's attribute as the colours it shows, and whether it underlines.
std::pair<int, bool> monochrome_look(int attribute) {
  int fg = attribute & 7, bg = attribute >> 4 & 7;
  if (fg == 0 && bg == 7) return {attribute, false};          // reverse
  if (fg == 0 && bg == 0) return {attribute & 0x80, false};  // hidden
  return {(attribute & 0x88) | 7, fg == 1};
}

// What the terminal must show for a cell; for a blank only the background can be seen.
kt::Rendition expected_rendition(uint16_t cell, ColourMode mode, bool monochrome, const kt::Rendition& shown) {
  auto [attribute, underline] = monochrome ? monochrome_look(cell >> 8) : std::pair<int, bool>{cell >> 8, false};
  int code = cell & 0xFF, fg = attribute & 15, bg = attribute >> 4 & 7;
  bool blank = code == 0 || code == ' ' || code == 0xFF, blink = attribute & 0x80;
  kt::Rendition want;
  want.underline = underline;
  if (mode == ColourMode::none) {
    want.reverse = luminance(bg) > luminance(fg);
    want.bold = fg >= 8;
    want.underline = underline || (!monochrome && ((fg & 7) == 4 || bg == 4));  // red marks
  } else {
    want.foreground = expected_colour(fg, mode);
    want.background = expected_colour(bg, mode);
  }
  want.blink = blink;
  if (blank) {
    want.foreground = shown.foreground;
    want.bold = shown.bold;
    want.blink = shown.blink;
  }
  return want;
}

// In colour, reverse video only swaps the colours.
kt::Rendition as_seen(kt::Rendition r, ColourMode mode) {
  if (mode != ColourMode::none && r.reverse) {
    std::swap(r.foreground, r.background);
    r.reverse = false;
  }
  return r;
}

// The first way in which the model does not show the screen ("" when it shows it exactly).
std::string difference(const kt::TerminalModel& model, const Screen& s, ColourMode mode) {
  if (!model.errors().empty()) return "terminal: " + model.errors().front();
  if (model.synchronized()) return "synchronized update left on";
  if (model.line_graphics()) return "line graphics left on";
  for (int r = 0; r < s.rows; ++r)
    for (int c = 0; c < s.columns; ++c) {
      uint16_t cell = s.cells[static_cast<std::size_t>(r * s.columns + c)];
      const kt::ModelCell& got = model.at(r, c);
      std::string where = " at " + std::to_string(r) + "," + std::to_string(c);
      if (got.glyph != pc::glyph_utf8(cell & 0xFF)) return "glyph '" + got.glyph + "'" + where;
      kt::Rendition seen = as_seen(got.rendition, mode);
      if (!(seen == expected_rendition(cell, mode, s.monochrome, seen))) return "rendition" + where;
    }
  if (model.cursor_visible() != s.cursor_visible) return "cursor visibility";
  if (s.cursor_visible) {
    if (model.cursor_row() != s.cursor_row || model.cursor_column() != s.cursor_column) return "cursor position";
    // A terminal that did not tell its own shape keeps it for the usual cursor.
    if (model.cursor_shape() != (s.cursor_block ? 1 : 0)) return "cursor shape";
  }
  return {};
}

// Around a frame in a larger terminal, the terminal's own blank background.
bool plain_outside(const kt::TerminalModel& model, const Screen& s, TerminalSize size) {
  for (int r = 0; r < size.rows; ++r)
    for (int c = 0; c < size.columns; ++c)
      if ((r >= s.rows || c >= s.columns) && (model.at(r, c).glyph != " " || !(model.at(r, c).rendition.background == kt::Colour{})))
        return false;
  return true;
}

bool only_escape_controls(std::string_view bytes) {
  for (char ch : bytes) {
    auto b = static_cast<unsigned char>(ch);
    if ((b < 0x20 && b != 0x1B) || b == 0x7F) return false;
  }
  return true;
}

// A presenter with its record and the terminal it draws on.
struct Glass {
  ColourMode mode;
  TerminalSize size;
  std::unique_ptr<TerminalRecord> record = std::make_unique<TerminalRecord>();
  kt::TerminalModel model;

  pc::TerminalTrust trust;  // what the terminal repeats (REP) and draws (DEC line graphics)

  explicit Glass(ColourMode m, TerminalSize s = {}) : mode(m), size(s), model(s.rows, s.columns) {}

  std::string show(const Screen& s) {
    std::string bytes = pc::present_frame(s.frame(), *record, mode, size, trust);
    model.feed(bytes);
    return bytes;
  }
  void resize(TerminalSize s) {
    size = s;
    model.resize(s.rows, s.columns);
  }
};

TEST(Glyphs, CodePage866WithThePcSymbols) {
  const std::vector<std::pair<uint8_t, std::string_view>> cases = {
      {0x00, " "},  {0x01, "☺"},  {0x07, "•"},  {0x0A, "◙"},  {0x1B, "←"}, {0x1F, "▼"}, {' ', " "},
      {'A', "A"},   {'~', "~"},   {0x7F, "⌂"},  {0x80, "А"},  {0x9F, "Я"}, {0xA0, "а"}, {0xAF, "п"},
      {0xB0, "░"},  {0xB3, "│"},  {0xC9, "╔"},  {0xDB, "█"},  {0xDF, "▀"}, {0xE0, "р"}, {0xEF, "я"},
      {0xF0, "Ё"},  {0xF5, "ї"},  {0xF8, "°"},  {0xFC, "№"},  {0xFE, "■"}, {0xFF, " "}};
  for (auto [code, glyph] : cases) EXPECT_EQ(pc::glyph_utf8(code), glyph) << int(code);
}

TEST(Present, ReplayedBytesShowEveryFrame) {
  // Plain, as in screen (line graphics, no REP), and as on xterm or in tmux (both).
  const pc::TerminalTrust trusts[] = {{}, {.line_graphics = true}, {.repeat = true, .line_graphics = true}};
  for (pc::TerminalTrust trust : trusts)
  for (auto [mode, monochrome] : {std::pair{ColourMode::truecolor, false}, {ColourMode::ansi16, false},
                                  {ColourMode::none, false}, {ColourMode::truecolor, true}, {ColourMode::none, true}}) {
    SCOPED_TRACE(std::string(name_of(mode)) + (monochrome ? " monochrome" : "") + (trust.repeat ? " REP" : "") +
                 (trust.line_graphics ? " line graphics" : ""));
    std::mt19937 random(7);
    auto number = [&](int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); };
    Glass glass(mode);
    glass.trust = trust;
    Screen s = typical_screen();
    s.monochrome = monochrome;
    auto check = [&](const char* step) {
      std::string bytes = glass.show(s);
      EXPECT_TRUE(only_escape_controls(bytes)) << step;
      ASSERT_EQ(difference(glass.model, s, mode), "") << step;
    };
    check("first frame");
    for (int round = 0; round < 40; ++round) {
      switch (round % 8) {
        case 0:  // the bar highlight moves on
          s.recolour(0, 2 + 10 * (round / 8 % 3), 10, 0x70);
          s.recolour(0, 2 + 10 * ((round / 8 + 1) % 3), 10, 0x07);
          check("bar moved");
          break;
        case 1: {  // a window opens over the others and later closes again
          Screen under = s;
          s.window(3 + number(8), number(40), 9, 30, static_cast<uint8_t>(number(256)));
          s.text(5, 20, "Is this the best?", 0x4E);
          check("window opened");
          s = under;
          check("window closed");
          break;
        }
        case 2:  // scattered cells of any code and attribute
          for (int i = 0; i < 60; ++i) s.put(number(25), number(80), static_cast<uint8_t>(number(256)), static_cast<uint8_t>(number(256)));
          check("random cells");
          break;
        case 3:  // the cursor moves, shows, hides and changes shape
          s.cursor_row = number(25);
          s.cursor_column = number(80);
          s.cursor_visible = number(3) != 0;
          s.cursor_block = number(2) != 0;
          check("cursor");
          break;
        case 4:  // the terminal was disturbed: everything again
          glass.record->valid = false;
          glass.resize(glass.size);
          check("repaint");
          s.monochrome = !s.monochrome;
          check("the other adapter");
          s.monochrome = !s.monochrome;
          check("the adapter back");
          break;
        case 5:  // a larger terminal, then the usual one
          glass.resize({30 + number(20), 80 + number(60)});
          check("larger terminal");
          EXPECT_TRUE(plain_outside(glass.model, s, glass.size));
          s.fill(20, 0, 5, 80, ' ', 0x20);
          check("blank rows in a larger terminal");
          EXPECT_TRUE(plain_outside(glass.model, s, glass.size));
          glass.resize({25, 80});
          check("terminal back to 80 x 25");
          break;
        case 6:  // a screen of noise, then blank rows
          for (uint16_t& cell : s.cells) cell = static_cast<uint16_t>(random());
          check("noise");
          s.fill(number(20), 0, 4, 80, static_cast<uint8_t>(number(2) ? ' ' : 0), static_cast<uint8_t>(number(256)));
          check("blank rows");
          s.fill(number(25), 0, 1, 80, ' ', static_cast<uint8_t>(number(256)));
          {
            int top = number(20) + 5;
            s.fill(top, 0, s.rows - top, 80, ' ', static_cast<uint8_t>(number(256)));
          }
          check("blank below");
          break;
        case 7:  // a 50-row screen and back
          Screen tall(50, 80, 0x07);
          tall.monochrome = s.monochrome;
          tall.text(49, 79, "!", 0x0C);
          tall.text(20, 0, "fifty rows", 0x70);
          glass.resize({50, 80});
          s.cursor_visible = false;
          std::swap(s, tall);
          check("50 rows");
          std::swap(s, tall);
          glass.resize({25, 80});
          check("25 rows again");
          break;
      }
    }
  }
}

TEST(Present, MonochromeAttributesShowAsTheAdapterShowedThem) {
  struct Case {
    uint8_t attribute;
    uint32_t foreground, background;
    bool underline;
  };
  const Case cases[] = {{0x07, 0xAAAAAA, 0x000000, false}, {0x0F, 0xFFFFFF, 0x000000, false},
                        {0x01, 0xAAAAAA, 0x000000, true},  {0x09, 0xFFFFFF, 0x000000, true},
                        {0x70, 0x000000, 0xAAAAAA, false}, {0x00, 0x000000, 0x000000, false},
                        {0x1F, 0xFFFFFF, 0x000000, false}, {0x71, 0xAAAAAA, 0x000000, true},
                        {0x30, 0xAAAAAA, 0x000000, false}};
  for (const Case& c : cases) {
    Glass glass(ColourMode::truecolor);
    Screen s;
    s.monochrome = true;
    s.put(3, 3, 'M', c.attribute);
    glass.show(s);
    kt::Rendition got = as_seen(glass.model.at(3, 3).rendition, ColourMode::truecolor);
    EXPECT_EQ(got.foreground, (kt::Colour{kt::Colour::rgb, c.foreground})) << int(c.attribute);
    EXPECT_EQ(got.background, (kt::Colour{kt::Colour::rgb, c.background})) << int(c.attribute);
    EXPECT_EQ(got.underline, c.underline) << int(c.attribute);
  }
}

TEST(Present, RunsAreErasedOrRepeatedAndOnlyLongFramesBracketed) {
  for (ColourMode mode : kModes) {
    SCOPED_TRACE(name_of(mode));
    Glass glass(mode);
    Screen s = typical_screen();
    for (int r = 12; r < 25; ++r) s.text(r, 0, std::string(80, 'x'), 0x1F);
    std::string first = glass.show(s);
    EXPECT_EQ(first.rfind("\x1b[?2026h", 0), 0u) << "a long frame is bracketed";
    s.fill(14, 10, 1, 30, ' ', 0x1F);  // inside a row
    std::string inside = glass.show(s);
    EXPECT_NE(inside.find("\x1b[30X"), std::string::npos) << inside;
    EXPECT_EQ(inside.find("2026"), std::string::npos) << "a short frame goes bare";
    ASSERT_EQ(difference(glass.model, s, mode), "");
    glass.trust = {.repeat = true, .line_graphics = true};  // a rule of ASCII: its glyph once, then repeated
    s.fill(16, 5, 1, 40, '-', 0x1F);
    std::string line = glass.show(s);
    EXPECT_NE(line.find("-\x1b[39b"), std::string::npos) << line;
    ASSERT_EQ(difference(glass.model, s, mode), "");
    s.fill(16, 5, 1, 40, 0xCD, 0x1F);  // a frame line: not every terminal repeats beyond ASCII
    EXPECT_EQ(glass.show(s).find("b"), std::string::npos);
    ASSERT_EQ(difference(glass.model, s, mode), "");
    s.fill(16, 5, 1, 40, 0xC4, 0x1F);  // a single line: one byte each in the line graphics
    s.text(16, 45, "Abc", 0x1F);
    std::string single = glass.show(s);
    EXPECT_NE(single.find("\x1b(0" + std::string(40, 'q') + "\x1b(BAbc"), std::string::npos) << single;
    ASSERT_EQ(difference(glass.model, s, mode), "");
    s.fill(18, 40, 1, 40, ' ', 0x1F);  // from the middle of a row to the end of the screen
    s.fill(19, 0, 6, 80, ' ', 0x1F);
    std::string below = glass.show(s);
    EXPECT_NE(below.find("\x1b[J"), std::string::npos) << below;
    EXPECT_EQ(below.find("\x1b[K"), std::string::npos) << below;
    ASSERT_EQ(difference(glass.model, s, mode), "");
  }
}

TEST(Present, NoCellByteReachesTheTerminalAsAControl) {
  for (ColourMode mode : kModes) {
    Glass glass(mode);
    Screen s;
    for (std::size_t i = 0; i < s.cells.size(); ++i) s.cells[i] = static_cast<uint16_t>((i * 37 % 256) << 8 | i % 256);
    std::string bytes = glass.show(s);
    EXPECT_TRUE(only_escape_controls(bytes)) << name_of(mode);
    EXPECT_EQ(difference(glass.model, s, mode), "") << name_of(mode);
  }
}

TEST(Present, SendsOnlyWhatChanged) {
  for (ColourMode mode : kModes) {
    SCOPED_TRACE(name_of(mode));
    Glass glass(mode);
    Screen s = typical_screen();
    glass.show(s);
    EXPECT_EQ(glass.show(s), "") << "nothing changed";

    s.put(10, 30, 'x', 0x1F);  // a letter inside the window, in the window's colours
    glass.show(s);
    s.put(10, 31, 'y', 0x1F);  // the next cell needs neither a move nor a colour
    EXPECT_EQ(glass.show(s), "y");
    s.put(13, 40, 'z', 0x1F);
    EXPECT_EQ(glass.show(s), "\x1b[14;41Hz");

    s.cursor_visible = true;
    s.cursor_row = 12;
    s.cursor_column = 20;
    glass.show(s);
    s.cursor_column = 40;  // the cursor moves along its row
    EXPECT_EQ(glass.show(s), "\x1b[41G");

    s.put(7, 12, 'Q', 0x1C);  // a cell in a new colour
    EXPECT_LE(glass.show(s).size(), mode == ColourMode::truecolor ? 60u : 40u);
    EXPECT_EQ(difference(glass.model, s, mode), "");
  }
}

// The cursor's shape is sent only while a cursor is shown and the screen asks for another
// than the glass has: the terminal's own shape (as it told it, or not known) stands for the
// PC's usual underline where it is one, and a block blinks as the terminal's own does.
TEST(Present, TheCursorsShapeChangesOnlyWhereTheScreenAsksForOne) {
  struct Row {
    uint8_t own;
    const char* sent;  // the shapes sent over: hidden, underline, block, underline, repaint
  };
  const Row rows[] = {
      {0, "|||1|0||"},    // not told: only the block is sent, then the terminal's default
      {2, "||4|2|4|4|"},  // a steady block: a steady underline, and its own shape for the block
      {1, "||3|1|3|3|"},  // a blinking block
      {4, "|||2|4||"},    // a steady underline: only the block, steady
      {6, "||4|2|4|4|"},  // a steady bar
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(int(row.own));
    Glass glass(ColourMode::ansi16);
    glass.trust.own_cursor = row.own;
    Screen s = typical_screen();
    std::string sent = "|";
    auto shapes = [&] {
      const std::string bytes = glass.show(s);
      for (std::size_t at = bytes.find(" q"); at != std::string::npos; at = bytes.find(" q", at + 1)) sent += bytes[at - 1];
      sent += '|';
    };
    shapes();  // hidden
    s.cursor_visible = true;
    shapes();
    s.cursor_block = true;
    shapes();
    s.cursor_block = false;
    shapes();
    glass.record->valid = false;  // a repaint, as after a stop: the glass's shape is not trusted
    shapes();
    EXPECT_EQ(sent, row.sent);
  }
}

TEST(Present, MovingTheBarCostsLessThanItsCellsAndABracket) {
  Glass glass(ColourMode::ansi16);
  Screen s = typical_screen();
  glass.show(s);
  s.recolour(0, 2, 10, 0x70);
  s.recolour(0, 12, 10, 0x07);
  std::string bytes = glass.show(s);
  EXPECT_LE(bytes.size(), 20u + 16u + 24u);
  EXPECT_EQ(difference(glass.model, s, ColourMode::ansi16), "");
}

TEST(Present, ASmallTerminalAsksForALargerWindowUntilResized) {
  Glass glass(ColourMode::ansi16, {20, 70});
  Screen s = typical_screen();
  glass.show(s);
  EXPECT_EQ(glass.model.row_text(0).substr(0, 54), "Please make the window at least 80 x 25 (now 70 x 20) ");
  EXPECT_EQ(glass.model.row_text(1), std::string(70, ' '));
  EXPECT_FALSE(glass.model.cursor_visible());
  s.put(3, 3, 'z', 0x1F);
  EXPECT_EQ(glass.show(s), "") << "the same small terminal";
  glass.record->valid = false;
  glass.model.resize(20, 70);
  glass.show(s);
  EXPECT_EQ(glass.model.row_text(0).substr(0, 54), "Please make the window at least 80 x 25 (now 70 x 20) ") << "after a repaint";

  glass.resize({24, 100});
  glass.show(s);
  EXPECT_NE(glass.model.row_text(0).find("(now 100 x 24)"), std::string::npos);

  glass.resize({10, 40});
  glass.show(s);
  EXPECT_EQ(glass.model.row_text(0), "At least 80 x 25 (now 40 x 10)" + std::string(10, ' ')) << "a narrow terminal";

  glass.resize({25, 80});
  glass.show(s);
  EXPECT_EQ(difference(glass.model, s, ColourMode::ansi16), "");
}

TEST(Present, NothingWhileVideoIsOffThenWhatChanged) {
  Glass glass(ColourMode::truecolor);
  Screen s = typical_screen();
  glass.show(s);
  auto before = std::make_unique<TerminalRecord>(*glass.record);
  s.video_on = false;
  s.window(2, 2, 10, 20, 0x4F);
  EXPECT_EQ(glass.show(s), "");
  EXPECT_EQ(std::memcmp(before.get(), glass.record.get(), sizeof(TerminalRecord)), 0);
  s.video_on = true;
  std::string bytes = glass.show(s);
  EXPECT_EQ(bytes.find("\x1b[2J"), std::string::npos) << "only what changed";
  EXPECT_EQ(difference(glass.model, s, ColourMode::truecolor), "");
}

TEST(Present, ColourModeFromTheEnvironment) {
  struct Case {
    const char *no_color, *colorterm, *palette;
    ColourMode mode;
  };
  const Case cases[] = {
      {nullptr, "truecolor", nullptr, ColourMode::truecolor}, {nullptr, "24bit", nullptr, ColourMode::truecolor},
      {nullptr, "truecolor", "ansi", ColourMode::ansi16},     {nullptr, nullptr, nullptr, ColourMode::ansi16},
      {nullptr, "yes", nullptr, ColourMode::ansi16},           {"1", "truecolor", nullptr, ColourMode::none},
      {"", "truecolor", nullptr, ColourMode::truecolor},
  };
  auto set = [](const char* name, const char* value) { value ? setenv(name, value, 1) : unsetenv(name); };
  for (const Case& c : cases) {
    set("NO_COLOR", c.no_color);
    set("COLORTERM", c.colorterm);
    set("KELVORA_PALETTE", c.palette);
    EXPECT_EQ(pc::colour_mode_from_environment(), c.mode) << (c.colorterm ? c.colorterm : "-");
  }
  unsetenv("NO_COLOR");
  unsetenv("KELVORA_PALETTE");
}

TEST(Present, RepeatsAndDrawsLinesOnlyWhereTheTerminalDrawsThemRight) {
  struct Saved {
    const char* name;
    std::optional<std::string> value;
  } saved[] = {{"TERM", {}}, {"TMUX", {}}, {"STY", {}}};
  for (auto& v : saved)
    if (const char* now = std::getenv(v.name)) v.value = now;
  struct Case {
    const char *term, *tmux, *sty;
    bool repeat, line_graphics;
  };
  const char* tmux = "/tmp/tmux-0/default,1,0";
  const char* screen = "1.pts-0.host";
  const Case cases[] = {
      {"xterm-256color", nullptr, nullptr, true, true},
      {"xterm-kitty", nullptr, nullptr, true, true},
      {"foot", nullptr, nullptr, true, true},
      {"screen-256color", nullptr, nullptr, false, false},  // no multiplexer said so: not trusted
      {"tmux-256color", nullptr, nullptr, false, false},
      {"linux", nullptr, nullptr, false, false},
      {nullptr, nullptr, nullptr, false, false},
      {"tmux-256color", tmux, nullptr, true, true},  // tmux draws both, whatever TERM says
      {"screen-256color", tmux, nullptr, true, true},
      {"xterm-256color", tmux, nullptr, true, true},
      {"screen", nullptr, screen, false, true},  // screen drops REP
      {"xterm-256color", nullptr, screen, false, true},
      {"screen-256color", tmux, screen, false, true},  // one inside the other
      {"xterm-256color", "", "", true, true},          // set but empty: not inside
  };
  auto set = [](const char* name, const char* value) { value ? setenv(name, value, 1) : unsetenv(name); };
  for (const Case& c : cases) {
    set("TERM", c.term);
    set("TMUX", c.tmux);
    set("STY", c.sty);
    pc::TerminalTrust trust = pc::trust_from_environment();
    std::string where = std::string(c.term ? c.term : "-") + (c.tmux && *c.tmux ? " in tmux" : "") +
                        (c.sty && *c.sty ? " in screen" : "");
    EXPECT_EQ(trust.repeat, c.repeat) << where;
    EXPECT_EQ(trust.line_graphics, c.line_graphics) << where;
  }
  for (const auto& v : saved) set(v.name, v.value ? v.value->c_str() : nullptr);
}

// What a leader sends at its start and end besides frames: questions and Meta modes change
// no cell; the model still stops at anything else of their forms.
TEST(TerminalModel, QuestionsAndMetaModesChangeNoCell) {
  const struct {
    std::string_view bytes;
    bool known;
  } cases[] = {
      {"\x1b[?1036;1039s\x1b[?1036;1039h", true},
      {"\x1b[?1036;1039r", true},
      {"\x1b[?1034l\x1b[?1036l", true},
      {"\x1bP$q q\x1b\\\x1b[?1036$p\x1b[?1034$p\x1b[c", true},
      {"\x1b\\", true},
      {"\x1b[?1037s", false},
      {"\x1b[?1036;1049r", false},
      {"\x1bP+q544e\x1b\\", false},
      {"\x1b[5c", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.bytes.substr(1)));
    kt::TerminalModel model(2, 4);
    model.feed("ab\r\n  cd");
    model.feed(c.bytes);
    EXPECT_EQ(model.errors().empty(), c.known);
    EXPECT_EQ(model.row_text(0) + model.row_text(1), "ab??  cd");
  }
}

}  // namespace
