#pragma once
// One key as the programs read it with the DOS console input without echo: a character
// 1..255, or kExtendedKey + the scan code of an extended key, read whole so that no half of
// it is left for the next read.

constexpr int kExtendedKey = 256;

constexpr int kBackspace = 8, kEnter = 13, kEsc = 27;
constexpr int kF1 = kExtendedKey + 59, kF2 = kExtendedKey + 60, kF3 = kExtendedKey + 61, kF4 = kExtendedKey + 62,
              kF5 = kExtendedKey + 63, kF6 = kExtendedKey + 64, kF7 = kExtendedKey + 65, kF8 = kExtendedKey + 66,
              kF9 = kExtendedKey + 67, kF10 = kExtendedKey + 68, kCtrlF2 = kExtendedKey + 95;
constexpr int kHome = kExtendedKey + 71, kUp = kExtendedKey + 72, kPgUp = kExtendedKey + 73,
              kLeft = kExtendedKey + 75, kRight = kExtendedKey + 77, kEnd = kExtendedKey + 79,
              kDown = kExtendedKey + 80, kPgDn = kExtendedKey + 81, kIns = kExtendedKey + 82,
              kDel = kExtendedKey + 83;

// Empties the type-ahead first, as every screen of the suite reads its keys.
int read_key();
// Keeps what was typed ahead (a question right after a warning).
int read_key_as_typed();
