// kelvlogo: the suite's title in graphics for a few seconds, with an animation of
// half-ellipses drawn around the centre of the screen.

#include "animation.h"
#include "gfx.h"
#include "pc.h"

namespace {

constexpr int kSteps = 100;

// Waits until the clock's second changes (or the clock goes back).
void wait_next_second() {
  const long start = pc::dos_time_seconds();
  long now;
  do now = pc::dos_time_seconds();
  while (now < start + 1 && now >= start);
}

void centre_square(const GfxBox& display) {
  const int cx = display.x2 / 2, cy = display.y2 / 2;
  const int grey = gfx_colour(7);
  gfx_box(grey, gfx_replace, gfx_all_bits, {cx, cy, cx + 10, cy + 10}, display);
  gfx_fill(cx + 5, cy + 5, grey, grey);
}

void texts(const GfxBox& display) {
  const int h = gfx_cell_top();
  struct Line {
    int colour, x, y;
    const char* text;
  };
  const Line lines[] = {
      {12, 150, 30 * h, " KELVORA    K E L V O R A    KELVORA."},
      {15, 350, 25 * h, " (c) the KELVORA authors 2026"},
      {10, 350, 23 * h, " Soft  Intelligent  Decision Support."},
      {1, 250, 0, " ... Watch carefully,please!..."},
  };
  for (const Line& line : lines) gfx_text(gfx_colour(line.colour), gfx_replace, line.x, line.y, line.text, display);
}

}  // namespace

int main() {
  if (!gfx_open()) {
    pc::dos_write(pc::kStderr, "Unable to open graphics device.\n");
    return 1;
  }
  Animation animation;
  fill_colours(animation, gfx_colour);
  const GfxBox display = gfx_extent();
  centre_square(display);
  texts(display);
  wait_next_second();
  for (int i = 0; i < kSteps; ++i) draw_step(animation, display);
  wait_next_second();
  wait_next_second();
  gfx_close();
  return pc::pictures_written() ? 0 : 1;
}
