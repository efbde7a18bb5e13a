#pragma once
// One key as the programs read it: the type-ahead emptied, then one character without echo;
// an extended key (0 first) is completed by its scan code, so no half of it is left behind.

constexpr int kExtendedKey = 256;  // added to the scan code of an extended key

// The character (1..255), or kExtendedKey + scan code.
int readKey();
