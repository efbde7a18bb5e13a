// Elliptical arcs: the ellipse's pixels found once each by the midpoint method, then those
// whose direction from the centre lies between the two angles drawn.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>
#include <vector>

#include "device.h"

namespace {

using Offsets = std::vector<std::pair<int, int>>;

// The ellipse's pixels with x >= 0 and y >= 0 (offsets from the centre), from the top
// (0, ry) round to the right (rx, 0). Decisions are kept four times over, in integers.
Offsets quadrant(long long a, long long b) {
  Offsets out;
  if (a == 0 || b == 0) {  // a flat ellipse is a line
    for (long long i = 0; i <= a + b; ++i) out.push_back({static_cast<int>(a ? i : 0), static_cast<int>(b ? i : 0)});
    return out;
  }
  const long long a2 = a * a, b2 = b * b;
  long long x = 0, y = b;
  // Where the slope is under 1, x steps each time and y sometimes.
  long long p = 4 * b2 - 4 * a2 * b + a2;
  while (b2 * (x + 1) < a2 * y) {
    out.push_back({static_cast<int>(x), static_cast<int>(y)});
    if (p >= 0) {
      p -= 8 * a2 * (y - 1);
      --y;
    }
    p += 4 * b2 * (2 * x + 3);
    ++x;
  }
  // Beyond, y steps each time and x sometimes.
  long long q = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
  while (y >= 0) {
    out.push_back({static_cast<int>(x), static_cast<int>(y)});
    if (q <= 0) {
      q += 8 * b2 * (x + 1);
      ++x;
    }
    q -= 4 * a2 * (2 * y - 3);
    --y;
  }
  return out;
}

// The whole ellipse, each pixel once: the quadrant mirrored, with the pixels on the axes
// taken only once.
Offsets ellipse(int rx, int ry) {
  Offsets all;
  for (auto [x, y] : quadrant(std::abs(rx), std::abs(ry))) {
    all.push_back({x, y});
    if (x) all.push_back({-x, y});
    if (y) all.push_back({x, -y});
    if (x && y) all.push_back({-x, -y});
  }
  return all;
}

double tenths_of_degree(int x, int y) {
  const double angle = std::atan2(static_cast<double>(y), static_cast<double>(x)) * 1800.0 / std::numbers::pi;
  return angle < 0 ? angle + 3600 : angle;
}

int normal_angle(int a) { return ((a % 3600) + 3600) % 3600; }

bool between(long angle, int start, int end) {
  return start <= end ? angle >= start && angle <= end : angle >= start || angle <= end;
}

}  // namespace

void gfx_arc(int colour, int mode, int mask, int cx, int cy, int rx, int ry, int start, int end, const GfxBox& clip) {
  const gfx::Operation drawing;
  const bool whole = std::abs(end - start) >= 3600;
  const int from = normal_angle(start), to = normal_angle(end);
  // The arc's pixels in their order along it, counterclockwise from the start, so that the
  // mask's pattern follows the curve.
  std::vector<std::pair<double, std::pair<int, int>>> arc;
  for (auto [x, y] : ellipse(rx, ry)) {
    const double angle = tenths_of_degree(x, y);
    if (!whole && (x || y) && !between(std::lround(angle) % 3600, from, to)) continue;
    const double along = angle - from;
    arc.push_back({along < 0 ? along + 3600 : along, {x, y}});
  }
  std::sort(arc.begin(), arc.end());
  int k = 0;
  for (const auto& [along, offset] : arc)
    if (gfx::mask_draws(mask, k++)) gfx::plot(cx + offset.first, cy + offset.second, colour, mode, clip);
}
