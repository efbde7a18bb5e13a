#pragma once
// The title screen's animation: a segment whose end points bounce inside the display, and
// the half-ellipses its velocities give, in colours taken in turn from a table.

#include <array>
#include <cstdint>
#include <optional>

#include "gfx.h"

// The C standard's sample rand, seeded with 1 and never reseeded: every run is the same.
struct Generator {
  uint32_t seed = 1;
  int next();
};

constexpr int kAnimationColours = 20;

struct Animation {
  int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int16_t dx1 = 10, dy1 = 10, dx2 = 15, dy2 = 16;
  int16_t previous_x1 = 0, previous_y1 = 0, previous_x2 = 0, previous_y2 = 0;
  int16_t colour = 0, previous_colour = 0;
  uint16_t colour_cursor = 0;
  std::array<int16_t, kAnimationColours> colours{};
  Generator random;
};

// The kit colours the table takes, in its order; the entries after them stay 0.
constexpr std::array<int, 17> kColourOrder = {0, 1, 2, 3, 4, 15, 5, 6, 7, 8, 9, 12, 10, 11, 13, 14, 16};

// Fills the colour table from the kit's colours (kit colour n is colour_of(n)).
void fill_colours(Animation& a, int (*colour_of)(int));

// The arc of one step: drawn by xor around (320, 240), the left half of the ellipse.
struct StepArc {
  int colour, x_radius, y_radius;
  bool operator==(const StepArc&) const = default;
};
constexpr int kArcCentreX = 320, kArcCentreY = 240;
constexpr int kArcStart = 900, kArcEnd = 2700;

// One step inside a display whose largest x and y are width and height; the arc to draw,
// none when the segment's end points meet. `blank` is the kit's colour 0, never used.
std::optional<StepArc> step(Animation& a, int width, int height, int blank);

// One step drawn through the open kit: its arc, by xor and clipped to the display.
void draw_step(Animation& a, const GfxBox& display);
