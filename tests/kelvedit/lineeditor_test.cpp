// The line field, one key at a time as the editor uses it, and on its own.
#include <string>
#include <vector>

#include "editkeys.h"
#include "fixture.h"
#include "lineeditor.h"

namespace {

using namespace editkey;

constexpr int kRow = 5, kColumn = 10, kMax = 8;
constexpr uint16_t kTab = 9;

uint16_t ch(char c) { return static_cast<uint8_t>(c); }

struct Case {
  const char* what;
  bool insert;
  std::string text;
  int position;
  std::vector<uint16_t> keys;
  std::string after;
  int positionAfter;
  int bells;
};

struct LineField : ConsoleTest {};

TEST_F(LineField, HandlesEachKeyInBothModes) {
  const Case cases[] = {
      {"left", true, "abc", 2, {left, left, left}, "abc", 0, 1},
      {"right", true, "abc", 1, {right, right, right}, "abc", 3, 1},
      {"home, end", true, "abc", 1, {end}, "abc", 3, 0},
      {"home", false, "abc", 2, {home}, "abc", 0, 0},
      {"word left", true, "one  two three", 14, {ctrlLeft}, "one  two three", 9, 0},
      {"word left twice", true, "one  two three", 9, {ctrlLeft, ctrlLeft}, "one  two three", 0, 0},
      {"word left from a blank", true, "ab  cd", 4, {ctrlLeft}, "ab  cd", 0, 0},
      {"word right", true, "one  two three", 0, {ctrlRight}, "one  two three", 5, 0},
      {"word right to the end", true, "one  two", 6, {ctrlRight}, "one  two", 8, 0},
      {"type inserts", true, "ac", 1, {ch('b')}, "abc", 2, 0},
      {"type overwrites", false, "ac", 0, {ch('b')}, "bc", 1, 0},
      {"overwrite appends at the end", false, "ab", 2, {ch('c')}, "abc", 3, 0},
      {"full line rings in insert mode", true, "abcdefgh", 3, {ch('x')}, "abcdefgh", 3, 1},
      {"full line rings at its end in overwrite mode", false, "abcdefgh", 8, {ch('x')}, "abcdefgh", 8, 1},
      {"full line is overwritten inside", false, "abcdefgh", 7, {ch('x')}, "abcdefgx", 8, 0},
      {"characters 128 to 255 are taken", true, "", 0, {0x80, 0xE0, 0xFF}, "\x80\xE0\xFF", 3, 0},
      {"control characters ring", true, "ab", 1, {kTab, ch('\x01'), ch('\x1F')}, "ab", 1, 3},
      {"keys without a character ring", true, "ab", 1, {scan(59), up}, "ab", 1, 2},
      {"backspace deletes", true, "abc", 2, {ch('\b')}, "ac", 1, 0},
      {"backspace blanks", false, "abc", 2, {ch('\b')}, "a c", 1, 0},
      {"backspace at the start rings", true, "abc", 0, {ch('\b')}, "abc", 0, 1},
      {"del deletes", true, "abc", 1, {del}, "ac", 1, 0},
      {"del at the end rings", true, "abc", 3, {del}, "abc", 3, 1},
      {"del types a blank", false, "abc", 1, {del}, "a c", 2, 0},
      {"ctrl end", true, "abcdef", 2, {ctrlEnd}, "ab", 2, 0},
      {"ctrl home", false, "abcdef", 2, {ctrlHome}, "cdef", 0, 0},
      {"ins switches the mode", true, "abc", 0, {ins, ch('x'), ins, ch('y')}, "xybc", 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    con_setattr(0x71);
    LineEditor field(kMax, c.insert);
    std::string line = c.text;
    int position = c.position;
    for (uint16_t key : c.keys) {
      EXPECT_EQ(field.edit(line, position, kRow, kColumn, key), 4);
      position = field.position();
    }
    EXPECT_EQ(line, c.after);
    EXPECT_EQ(position, c.positionAfter);
    EXPECT_EQ(field.length(), static_cast<int>(c.after.size()));
    EXPECT_EQ(bells(), c.bells);
    // What changed is on the screen; what never changed was not drawn over.
    const std::size_t shown = std::max(c.text.size(), c.after.size());
    std::string screen = text(kRow, kColumn, static_cast<int>(shown));
    for (std::size_t i = 0; i < shown; ++i) {
      if (i < c.text.size() && i < c.after.size() && c.text[i] == c.after[i]) continue;
      EXPECT_EQ(screen[i], i < c.after.size() ? c.after[i] : ' ') << "column " << i;
    }
  }
}

TEST_F(LineField, EscPutsBackTheTextOfTheCall) {
  LineEditor field(kMax, true);
  push({ch('x'), ch('y'), del, ch('\x1b')});
  std::string line = "abc";
  EXPECT_EQ(field.edit(line, 1, kRow, kColumn), 0);
  EXPECT_EQ(line, "abc");
  EXPECT_EQ(text(kRow, kColumn, 5), "abc  ");
}

TEST_F(LineField, OnItsOwnEndsOnEnterUpAndDownWithoutTrailingBlanks) {
  const struct {
    uint16_t key;
    int result;
  } ends[] = {{ch('\r'), 1}, {up, 2}, {down, 3}};
  for (const auto& e : ends) {
    SCOPED_TRACE(e.result);
    LineEditor field(kMax, true);
    push({end, ch(' '), ch(' '), e.key});
    std::string line = "ab ";
    EXPECT_EQ(field.edit(line, 0, kRow, kColumn), e.result);
    EXPECT_EQ(line, "ab");
    EXPECT_EQ(field.position(), 2);
    EXPECT_EQ(text(kRow, kColumn, 5), std::string("ab") + std::string(3, ' '));
  }
}

TEST_F(LineField, ReplacedOperationsTranslateAndFilter) {
  // A field for digits only, where the letter o types a zero.
  struct DigitField : LineEditor {
    DigitField() : LineEditor(kMax, true) {}
    bool acceptChar(uint8_t c, const std::string&, int) override { return c >= '0' && c <= '9'; }
    uint16_t mapKey(uint16_t key, const std::string&, int) override { return key == 'o' ? ch('0') : key; }
    uint16_t getKey() override { return keys[next++]; }
    std::vector<uint16_t> keys{ch('1'), ch('o'), ch('x'), ch('2'), ch('\r')};
    std::size_t next = 0;
  } field;
  std::string line;
  EXPECT_EQ(field.edit(line, 0, kRow, kColumn), 1);
  EXPECT_EQ(line, "102");
  EXPECT_EQ(bells(), 1);
}

}  // namespace
