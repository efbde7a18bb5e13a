#pragma once
// PC key codes: the one table of base keys with their Shift, Ctrl and Alt codes, and the
// key names of key scripts.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace pc {

// A key as the BIOS gives it: scan code high, character low (0 for an extended key).
using BiosKey = uint16_t;

enum Modifier : uint8_t { kShift = 1, kCtrl = 2, kAlt = 4 };

// The BIOS code of a named base key with modifiers ("F1", "Up", "PgDn", "Enter", "Tab",
// "Bksp", "Esc", "Space", "Ins", "Del", "Home", "End", "KP5", "KP-", "KP*", "KP+", a
// letter or digit), or nullopt when that key has no PC code.
std::optional<BiosKey> key_code(std::string_view base, uint8_t modifiers);

// The keys of one key-script token that is not an @ directive: a quoted text gives one key
// per character; a name (with S-, C-, A- prefixes) gives one key. nullopt: unknown token.
std::optional<std::vector<BiosKey>> script_token_keys(std::string_view token);

// BIOS shift-state bits for modifiers (bit 1 left Shift, 2 Ctrl, 3 Alt).
uint8_t shift_state_bits(uint8_t modifiers);

}  // namespace pc
