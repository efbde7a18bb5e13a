#pragma once
// Pieces of the stage screens: recolouring cells of a window and the key bar on row 24.

#include <cstdint>

// Lists with a cursor show a highlight bar of this many cells.
constexpr int kBarCells = 30;

// Gives count cells from (row, column) of the window the colours (fg, bg), keeping the text
// and the drawing attribute.
void paintCells(int window, int row, int column, int count, int fg, int bg);
// Writes the text shown in count cells from (row, column) again in (fg, bg); the drawing
// attribute stays (fg, bg) and the cursor follows the text.
void rewriteInColour(int window, int row, int column, int count, int fg, int bg);
// The information window of F2, F3 and F4: rows 1-12, columns 1-60, white on magenta,
// double frame, with the title.
int openInfoWindow(const char* title);
// Waits for a key in light grey on blue, then closes the window.
void closeAfterKey(int window);
// The function-key bar: a frame line in frameAttribute along row 24 and the keys over it,
// in light grey on red, from the column.
void drawKeyBar(uint8_t frameAttribute, int column, const char* keys);
