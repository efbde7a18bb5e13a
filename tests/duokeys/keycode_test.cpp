// Key codes from BIOS keys and the shift state, and the descriptions of the last page.
#include <gtest/gtest.h>

#include <string>

#include "keycode.h"
#include "machine_keys.h"

namespace {

constexpr uint8_t kShiftDown = kLeftShift;

struct KeyCase {
  const char* key;
  uint8_t modifiers;  // pc::Modifier bits
  uint8_t shiftState;
  int code;
};

// The BIOS key of a named key, as the platform's key table gives it.
uint16_t bios(const KeyCase& k) { return *pc::key_code(k.key, k.modifiers); }

const KeyCase kKeys[] = {
    {"F1", 0, 0, -59},
    {"F10", 0, 0, -68},
    {"F1", pc::kShift, kShiftDown, -84},
    {"F10", pc::kShift, kRightShift, -93},
    {"F2", pc::kCtrl, 0x04, -95},
    {"F1", pc::kAlt, 0x08, -104},
    {"F10", pc::kAlt, 0x08, -113},
    {"Home", 0, 0, -71},
    {"Up", 0, 0, -72},
    {"Del", 0, 0, -83},
    // The keypad block with Shift: scan code + 70.
    {"Home", pc::kShift, kShiftDown, -141},
    {"Right", pc::kShift, kShiftDown, -147},
    {"Del", pc::kShift, kRightShift, -153},
    {"KP5", 0, 0, -76},
    {"KP5", pc::kShift, kShiftDown, -146},
    {"KP-", 0, 0, -74},
    {"KP-", pc::kShift, kShiftDown, -144},
    {"Left", pc::kCtrl, 0x04, -115},
    {"End", pc::kCtrl, 0x04, -117},
    {"PgDn", pc::kCtrl, 0x04, -118},
    {"PgUp", pc::kCtrl, 0x04, -132},
    // Num Lock on: the keypad types digits.
    {"Num5", 0, kNumLock, 0},
    {"Num8", 0, kNumLock, 0},
    {"Num8", pc::kShift, kNumLock | kShiftDown, 0},
    {"KP-", 0, kNumLock, 0},
    // A grey cursor key keeps its code with Num Lock on.
    {"Up", 0, kNumLock, -72},
    {"Home", 0, kNumLock, -71},
    {"Esc", 0, 0, -1},
    {"Esc", pc::kAlt, 0x08, -1},
    {"Bksp", 0, 0, -14},
    {"Bksp", pc::kShift, kShiftDown, -139},
    {"Tab", 0, 0, -9},
    {"Tab", pc::kShift, kShiftDown, -15},
    {"Enter", 0, 0, -28},
    {"Enter", pc::kShift, kShiftDown, -140},
    {"KP*", 0, 0, -55},
    {"KP+", 0, 0, -78},
    // Character keys, Alt letters among them.
    {"a", 0, 0, 0},
    {"A", pc::kShift, kShiftDown, 0},
    {"x", pc::kAlt, 0x08, 0},
    {"x", pc::kCtrl, 0x04, 0},
    {"Space", 0, 0, 0},
    {"1", pc::kAlt, 0x08, -120},
};

TEST(DuokeysKeyCode, FromTheBiosKeyAndTheShiftState) {
  for (const KeyCase& k : kKeys)
    EXPECT_EQ(keyCode(bios(k), k.shiftState), k.code) << k.key << " modifiers " << int(k.modifiers) << " shift "
                                                      << int(k.shiftState);
  EXPECT_EQ(keyCode(0x00A0, 0), kCharacterKey) << "a Cyrillic letter typed by its code";
}

TEST(DuokeysKeyCode, ExitStatusIsTheLowByte) {
  EXPECT_EQ(exitStatus(-1), 255);
  EXPECT_EQ(exitStatus(-59), 197);
  EXPECT_EQ(exitStatus(-140), 116);
  EXPECT_EQ(exitStatus(0), 0);
}

TEST(DuokeysDescriptions, ByKeyCode) {
  const std::string shades24(24, '\xB0');
  struct {
    int code;
    std::string text;
  } cases[] = {
      {-59, shades24 + " To return back to editor hit ESC " + std::string(23, '\xB0')},
      {-60, " F2 - enter contexts, page paremeters, macro keys"},
      {-61, " F3 - mark start line of selected fragment (see also \xE1trl-F3,ctrl-F4,F4)"},
      {-68, " F10 - call menu"},
      {-85, " SHIFT-F2 - Change font in existing text"},
      {-93, " shift-F10 - switch on/off document formatter"},
      {-94, " ctrl-F1 - search for context defined by /context/s<F2> command"},
      {-101, " ctrl-F8 - reformat current or selected paragraph"},
      {-104, " ALT-F1 - Select other font. Then press digit 0-7"},
      {-113, " alt-F10 - messages in Russian/in English"},
      {-71, " HOME - moves cursor up to first line of the window"},
      {-83, " DEL - Delete current character"},
      {-115, " ctrl-LEFT - moves cursor to the pred. word"},
      {-119, " ctrl-HOME - changes color of screen in graphics mode"},
      {-117, " ctrl-END - turns on and off status line"},
      {-74, "MINUS - turns on and off prompt lines"},
      {-76, " REPEAT - repeates an action of the next pressed key"},
      {-28, " ENTER - break down the current line into two lines"},
      {-14, " BACKSPACE - Delete preceiding character"},
  };
  for (const auto& c : cases) EXPECT_EQ(keyDescription(c.code), c.text) << c.code;
}

TEST(DuokeysDescriptions, OtherKeysAreReserved) {
  // A character key, Shift+F1, Shift+F5, Shift+F9, Ctrl+F9, Ctrl+F10, Alt+F6, Tab, keypad *,
  // Shift+Enter, Shift+Home, Alt+1.
  for (int code : {0, -84, -88, -92, -102, -103, -109, -9, -55, -140, -141, -120})
    EXPECT_STREQ(keyDescription(code), "Key reserved") << code;
}

}  // namespace
