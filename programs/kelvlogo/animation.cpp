#include "animation.h"

#include <cstdlib>

int Generator::next() {
  seed = seed * 1103515245u + 12345u;
  return static_cast<int>(seed / 65536 % 32768);
}

void fill_colours(Animation& a, int (*colour_of)(int)) {
  a.colours.fill(0);
  for (std::size_t i = 0; i < kColourOrder.size(); ++i) a.colours[i] = static_cast<int16_t>(colour_of(kColourOrder[i]));
}

namespace {

// The next usable colour after the cursor. A table with none would turn for ever; then
// the colour stays.
void next_colour(Animation& a, int blank) {
  for (int tries = 0; tries < kAnimationColours; ++tries) {
    a.colour_cursor = static_cast<uint16_t>((a.colour_cursor + 1) % kAnimationColours);
    const int16_t c = a.colours[a.colour_cursor];
    if (c != -1 && c != (blank & 0xFF)) {
      a.colour = c;
      return;
    }
  }
}

int16_t with_sign_of(int16_t keeper, int size) { return static_cast<int16_t>(keeper > 0 ? size : -size); }

// A coordinate that left 0..limit (a negative one counts as beyond, as unsigned) is put on
// the edge; its velocity turns back with a random size, and the other velocity of its end
// point takes the rest of 32.
void bounce(int16_t& position, int16_t& velocity, int16_t& other, int limit, Generator& random) {
  if (static_cast<uint16_t>(position) <= static_cast<uint16_t>(limit)) return;
  position = static_cast<int16_t>(position > 0 ? limit : 0);
  const int r = random.next() % 32;
  velocity = static_cast<int16_t>(velocity <= 0 ? r : -r);
  other = with_sign_of(other, 32 - std::abs(velocity));
}

}  // namespace

std::optional<StepArc> step(Animation& a, int width, int height, int blank) {
  a.previous_x1 = a.x1;
  a.previous_y1 = a.y1;
  a.previous_x2 = a.x2;
  a.previous_y2 = a.y2;
  a.previous_colour = a.colour;
  next_colour(a, blank);
  a.x1 = static_cast<int16_t>(a.x1 + a.dx1);
  a.x2 = static_cast<int16_t>(a.x2 + a.dx2);
  a.y1 = static_cast<int16_t>(a.y1 + a.dy1);
  a.y2 = static_cast<int16_t>(a.y2 + a.dy2);
  bounce(a.x1, a.dx1, a.dy1, width, a.random);
  bounce(a.y1, a.dy1, a.dx1, height, a.random);
  bounce(a.x2, a.dx2, a.dy2, width, a.random);
  bounce(a.y2, a.dy2, a.dx2, height, a.random);
  if (a.x1 == a.x2 && a.y1 == a.y2) return std::nullopt;
  return StepArc{a.colour, a.dx1 + 150, a.dx2 + 100};
}

void draw_step(Animation& a, const GfxBox& display) {
  if (auto arc = step(a, display.x2, display.y2, gfx_colour(0)))
    gfx_arc(arc->colour, gfx_xor, gfx_all_bits, kArcCentreX, kArcCentreY, arc->x_radius, arc->y_radius, kArcStart,
            kArcEnd, display);
}
