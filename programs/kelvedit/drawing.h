#pragma once
// What the editor and its line field put on the screen besides the console's own output.

#include <string_view>

// The bell, through the DOS console output.
void bell();
// The text from (row, column), one glyph per byte in the console attribute (control
// characters too: a loaded line never moves the cursor or rings), blanks up to width.
void showText(int row, int column, std::string_view text, int width);
// A message on row 24 from column 0 in the console attribute, the rest of the row blank.
void showMessage(std::string_view text);
