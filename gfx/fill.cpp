// Flood fill up to a boundary colour, a span of a row at a time.

#include <vector>

#include "device.h"

void gfx_fill(int x, int y, int colour, int boundary) {
  const gfx::Operation drawing;
  const gfx::Device& d = gfx::device();
  if (!d.pixels() || x < 0 || y < 0 || x >= d.width || y >= d.height) return;
  const GfxBox all = gfx_extent();
  const int edge = boundary & 15;
  std::vector<bool> seen(static_cast<std::size_t>(d.width) * d.height);
  auto open = [&](int px, int py) {
    return !seen[static_cast<std::size_t>(py) * d.width + px] && gfx::pixel_at(px, py) != edge;
  };
  if (!open(x, y)) return;
  std::vector<std::pair<int, int>> todo{{x, y}};
  while (!todo.empty()) {
    auto [sx, sy] = todo.back();
    todo.pop_back();
    if (!open(sx, sy)) continue;
    int left = sx, right = sx;
    while (left > 0 && open(left - 1, sy)) --left;
    while (right + 1 < d.width && open(right + 1, sy)) ++right;
    for (int px = left; px <= right; ++px) {
      seen[static_cast<std::size_t>(sy) * d.width + px] = true;
      gfx::plot(px, sy, colour, gfx_replace, all);
    }
    // One seed for each run of open pixels above and below the span.
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= d.height) continue;
      for (int px = left; px <= right; ++px)
        if (open(px, ny) && (px == left || !open(px - 1, ny))) todo.push_back({px, ny});
    }
  }
}
