#pragma once
// The menu texts of ruslat.dat: a key line ("10100" ...) followed by that menu's text.

constexpr int kMenuTextSize = 80;  // 79 characters and the NUL
constexpr int kMenuTextFound = 0;
constexpr int kMenuTextMissing = 70;  // 'F'

// Copies the line after the key's line into text; on kMenuTextMissing text keeps what it held.
int readMenuText(const char* key, char* text);
