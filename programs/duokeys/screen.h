#pragma once
// The key help's own screen output: straight into video memory, in colour text (mode 3),
// monochrome text (mode 7) or 640 x 200 two-colour graphics (mode 6).

#include <string_view>

constexpr int kColourText = 3;
constexpr int kGraphics = 6;
constexpr int kMonoText = 7;

// Byte 255 and the next character change the output instead of showing: "." and "_"
// underline (graphics) or intensity (text) off and on, a digit a font or an attribute.
constexpr char kControl = '\xFF';

// The number of cells a text takes on the screen, its control sequences left out.
int shownLength(std::string_view text);

// The program's start: the module's state at its start values (the whole screen for a
// rectangle), then the display check: the BIOS video mode in use, where a mode other
// than 3, 6 or 7 is replaced by mode 3.
void startScreen();
int displayMode();

// Text is written only inside the rectangle.
void setRectangle(int top, int left, int bottom, int right);
// A row outside the rectangle sets the column past its right edge: nothing is written.
void setPosition(int row, int column);
// Blanks n cells from the current column (cut to the rectangle); the column advances by n.
void clearCells(int n);
// Writes from the current column in the base attribute, stopping at the right edge.
void writeText(std::string_view text);
// Clears the 80 cells of the row, then writes the text from the column.
void writeLine(int row, int column, std::string_view text);
