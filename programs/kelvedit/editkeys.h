#pragma once
// The keys the editor knows, as the BIOS gives them: scan code high, character low. Keys
// with a character are told apart by the character, keys without one by the scan code.

#include <cstdint>

namespace editkey {

constexpr uint16_t scan(int code) { return static_cast<uint16_t>(code << 8); }

constexpr uint16_t home = scan(71), up = scan(72), pgUp = scan(73), left = scan(75), right = scan(77),
                   end = scan(79), down = scan(80), pgDn = scan(81), ins = scan(82), del = scan(83);
constexpr uint16_t ctrlLeft = scan(115), ctrlRight = scan(116), ctrlEnd = scan(117), ctrlPgDn = scan(118),
                   ctrlHome = scan(119), ctrlPgUp = scan(132);
constexpr uint16_t altR = scan(0x13), altS = scan(0x1F), altX = scan(0x2D);

constexpr uint8_t backspace = 8, enter = 13, esc = 27, ctrlBackspace = 127;

constexpr uint8_t character(uint16_t key) { return key & 0xFF; }

}  // namespace editkey
