#pragma once
// The graphics kit: one device of 640 x 480 pixels in 16 colours. Coordinates are pixels,
// x from the left, y upward from the bottom row; every operation draws only inside the
// device and inside the clipping box it is given.

#include <cstdint>

struct GfxBox {
  int x1, y1, x2, y2;  // two opposite corners, both inside
};

enum GfxMode { gfx_replace = 0, gfx_xor = 3 };  // xor: drawing the same twice removes it

constexpr int gfx_all_bits = -1;  // a line mask: every pixel of the line drawn
constexpr int gfx_colour_count = 17;

// Opens the device (non-zero) or finds none (0); after opening, the colour table, the
// extent and the character cell hold.
int gfx_open();
// Gives the display back in the mode it was in before gfx_open.
void gfx_close();

// The device's colour for kit colour 0 to 16 (-1 for a colour it does not have).
int gfx_colour(int number);
// The device's extent: (0, 0) to (W, H), the largest x and y.
GfxBox gfx_extent();
// The character cell: its width, and its top coordinate (height - 1).
int gfx_cell_width();
int gfx_cell_top();

// Text of code page 866 with (x, y) the bottom left of its first cell; only the glyphs'
// strokes are drawn.
void gfx_text(int colour, int mode, int x, int y, const char* text, const GfxBox& clip);
// The outline of a box. The mask's 16 bits, from the highest, say which pixels along the
// line are drawn, over and over.
void gfx_box(int colour, int mode, int mask, const GfxBox& box, const GfxBox& clip);
// Fills the area around (x, y) up to the boundary colour (and the device's edge).
void gfx_fill(int x, int y, int colour, int boundary);
// An elliptical arc around (cx, cy) from the start angle counterclockwise to the end angle,
// in tenths of a degree from the positive x axis (900: straight up). Each pixel of the arc
// is drawn once, so an arc drawn twice by xor is gone; the mask runs along it from the start.
void gfx_arc(int colour, int mode, int mask, int cx, int cy, int rx, int ry, int start, int end, const GfxBox& clip);
