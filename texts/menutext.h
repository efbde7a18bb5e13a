#pragma once
// The menu texts of ruslat.dat: a key line ("10100" ...) followed by that menu's text.

#include <string_view>

constexpr int kMenuTextSize = 80;  // 79 characters and the NUL
constexpr int kMenuTextFound = 0;
constexpr int kMenuTextMissing = 70;  // 'F'
constexpr int kMenuTextMost = 78;  // characters of a menu text kept, before its line end

// Copies the line after the key's line into text; on kMenuTextMissing text keeps what it held.
// textLine, when given, receives the file line (from 1) the text came from, 0 when none.
int readMenuText(const char* key, char* text, int* textLine = nullptr);
// The same, in the text of ruslat.dat already read.
int findMenuText(std::string_view file, const char* key, char* text, int* textLine = nullptr);
