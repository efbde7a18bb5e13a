#pragma once
// Key codes of the key help: one number for a key and the shift state it came with, and
// the description of each key the word processor uses.

#include <cstdint>

constexpr int kKeyEsc = -1;
constexpr int kKeyF1 = -59;
constexpr int kCharacterKey = 0;

// BIOS shift-state bits.
constexpr uint8_t kRightShift = 0x01;
constexpr uint8_t kLeftShift = 0x02;
constexpr uint8_t kNumLock = 0x20;

// The code of a BIOS key (scan code high, character low) with the shift state: a negative
// number for the keys the word processor knows, 0 for every character key.
int keyCode(uint16_t biosKey, uint8_t shiftState);

// The description line page 4 shows for a key code ("Key reserved" for any other key).
const char* keyDescription(int code);

// The exit status for a key code: its low 8 bits.
int exitStatus(int code);
