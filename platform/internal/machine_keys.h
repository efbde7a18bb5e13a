#pragma once
// PC key codes: the one table of base keys with their Shift, Ctrl and Alt codes, and the
// key names of key scripts.

#ifndef KELVORA_PLATFORM_INTERNALS
#error "a header of the platform's own: include pc.h, or link platform_internals (tests, bench, fuzz)"
#endif

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

// A key as the BIOS gives it: scan code high, character low (0 for an extended key).
using BiosKey = uint16_t;

enum Modifier : uint8_t { kShift = 1, kCtrl = 2, kAlt = 4 };

// The BIOS code of a named base key with modifiers ("F1", "Up", "PgDn", "Enter", "Tab",
// "Bksp", "Esc", "Space", "Ins", "Del", "Home", "End", "KP5", "KP-", "KP*", "KP+", a
// letter or digit; also "F11", "F12", "KP/", "KPEnter" and "Num0".."Num9", "Num." for the
// keypad with Num Lock on), or nullopt when that key has no PC code.
// A one-character base is the key that types that character ("X" is Shift with the X key).
// With several modifiers Alt counts before Ctrl and Ctrl before Shift, as on the PC.
std::optional<BiosKey> key_code(std::string_view base, uint8_t modifiers);

// The keys of one key-script token that is not an @ directive: a quoted text gives one key
// per character; a name (with S-, C-, A- prefixes) gives one key. nullopt: unknown token.
// With Num Lock on, the keypad's KP5 types its digit (Shift gives the key back).
std::optional<std::vector<BiosKey>> script_token_keys(std::string_view token, bool num_lock = false);

// Why a token gives no key, for the script's writer: "unknown token X", or, for a key the
// PC has but gives no code for with those modifiers, "C-1: the PC gives no key for 1 with
// Ctrl".
std::string no_key_words(std::string_view token);

// The key-script token that gives the key ("F10", "\"y\"", "C-PgDn", "A-x"), or nullopt for a
// code no token gives.
std::optional<std::string> key_token(BiosKey key);

// BIOS shift-state bits for modifiers (bit 1 left Shift, 2 Ctrl, 3 Alt).
uint8_t shift_state_bits(uint8_t modifiers);
// The shift-state bit that says Num Lock is on.
constexpr uint8_t kNumLockState = 0x20;

// The named keys of the table, for decoders that find a key without spelling its name.
enum class Key : uint8_t {
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Home, Up, PgUp, Left, Right, End, Down, PgDn, Ins, Del,
  KP5, KPMinus, KPStar, KPPlus, KPSlash, KPEnter,
  Enter, Esc, Tab, Bksp, Space,
  // The keypad's digits and point with Num Lock on ("Num0".."Num9", "Num.").
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9, NumDot,
};

std::optional<BiosKey> key_code(Key key, uint8_t modifiers);

// The key that types an ASCII character (8, 9, 13, 27 and 32..126), with modifiers on top:
// char_key_code('x', kAlt) is Alt+X. nullopt for other characters or when no code exists.
std::optional<BiosKey> char_key_code(uint8_t ch, uint8_t modifiers);

// The byte 128..255 that stands for the character in code page 866 (the reverse of the
// screen's glyph table), or 0 when the code page has no such character beyond ASCII.
uint8_t cp866_byte(char32_t code_point);

}  // namespace pc
