// Bytes and time of the presenter for typical frames, against the cells that changed.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "terminal_present.h"

namespace {

using pc::ColourMode;

struct Screen {
  std::vector<uint16_t> cells = std::vector<uint16_t>(25 * 80, 0x1720);

  void put(int r, int c, uint8_t code, uint8_t attribute) { cells[r * 80 + c] = static_cast<uint16_t>(attribute << 8 | code); }
  void text(int r, int c, std::string_view s, uint8_t attribute) {
    for (char ch : s) put(r, c++, static_cast<uint8_t>(ch), attribute);
  }
  void recolour(int r, int c, int width, uint8_t attribute) {
    for (int j = c; j < c + width; ++j) put(r, j, static_cast<uint8_t>(cells[r * 80 + j] & 0xFF), attribute);
  }
  void window(int r, int c, int height, int width, uint8_t attribute) {
    for (int i = r; i < r + height; ++i)
      for (int j = c; j < c + width; ++j) {
        bool top = i == r, bottom = i == r + height - 1, left = j == c, right = j == c + width - 1;
        uint8_t code = (top || bottom) ? (left ? (top ? 0xC9 : 0xC8) : right ? (top ? 0xBB : 0xBC) : 0xCD)
                       : (left || right) ? 0xBA
                                         : ' ';
        put(i, j, code, attribute);
      }
  }
  pc::Frame frame() const {
    pc::Frame f;
    f.cells = cells.data();
    f.cursor_visible = false;
    return f;
  }
};

// A program's screen: a menu bar with its highlight (items 15 cells wide), a key bar, a window with text.
Screen typical() {
  Screen s;
  for (int c = 0; c < 80; ++c) s.put(0, c, ' ', 0x70);
  s.text(0, 2, "   Choice        Problem         Help           Quit     ", 0x70);
  s.recolour(0, 2, 15, 0x07);
  for (int c = 0; c < 80; ++c) s.put(24, c, ' ', 0x30);
  s.text(24, 1, "F1 Help  F2 Mark  F10 Done  Esc Leave", 0x30);
  s.window(4, 6, 14, 60, 0x1F);
  s.text(5, 8, "Alternative 3: the flat near the station", 0x1E);
  for (int r = 7; r < 16; ++r) s.text(r, 8, "Price  Size  Distance  Light  Quiet  Garden", 0x1F);
  return s;
}

int changed_cells(const Screen& a, const Screen& b) {
  int n = 0;
  for (std::size_t i = 0; i < a.cells.size(); ++i) n += a.cells[i] != b.cells[i];
  return n;
}

// Presents `before` then, alternately, `after` and `before` again: every frame is the change.
void alternate(benchmark::State& state, const Screen& before, const Screen& after) {
  auto mode = static_cast<ColourMode>(state.range(0));
  auto record = std::make_unique<pc::TerminalRecord>();
  pc::present_frame(before.frame(), *record, mode, {});
  std::size_t bytes = 0, frames = 0;
  for (auto _ : state) {
    std::string out = pc::present_frame(after.frame(), *record, mode, {});
    bytes += out.size();
    benchmark::DoNotOptimize(out.data());
    out = pc::present_frame(before.frame(), *record, mode, {});
    bytes += out.size();
    frames += 2;
  }
  state.counters["bytes"] = static_cast<double>(bytes) / static_cast<double>(frames);
  state.counters["cells"] = changed_cells(before, after);
  state.counters["bytes_per_cell"] = state.counters["bytes"] / state.counters["cells"];
}

void BM_OneCell(benchmark::State& state) {
  Screen a = typical(), b = a;
  b.put(10, 30, 'x', 0x1F);
  alternate(state, a, b);
}

void BM_BarMoved(benchmark::State& state) {
  Screen a = typical(), b = a;
  b.recolour(0, 2, 15, 0x70);
  b.recolour(0, 17, 15, 0x07);
  alternate(state, a, b);
}

void BM_WindowOpened(benchmark::State& state) {
  Screen a = typical(), b = a;
  b.window(8, 20, 10, 44, 0x4F);
  b.text(10, 23, "Which of the two is better on price?", 0x4E);
  b.text(12, 23, "y = the first    n = the second", 0x4F);
  alternate(state, a, b);
}

void repaint(benchmark::State& state, const Screen& s) {
  auto mode = static_cast<ColourMode>(state.range(0));
  auto record = std::make_unique<pc::TerminalRecord>();
  std::size_t bytes = 0, frames = 0;
  for (auto _ : state) {
    record->valid = false;
    std::string out = pc::present_frame(s.frame(), *record, mode, {});
    bytes += out.size();
    benchmark::DoNotOptimize(out.data());
    ++frames;
  }
  state.counters["bytes"] = static_cast<double>(bytes) / static_cast<double>(frames);
  state.counters["cells"] = 25 * 80;
  state.counters["bytes_per_cell"] = state.counters["bytes"] / state.counters["cells"];
}

void BM_FullRepaint(benchmark::State& state) { repaint(state, typical()); }

// The worst case: every cell a random code in a random colour.
void BM_FullRepaintNoise(benchmark::State& state) {
  Screen s;
  std::mt19937 random(1);
  for (uint16_t& cell : s.cells) cell = static_cast<uint16_t>(random());
  repaint(state, s);
}

void modes(benchmark::internal::Benchmark* b) {
  b->ArgName("mode");
  for (ColourMode m : {ColourMode::truecolor, ColourMode::ansi16, ColourMode::none}) b->Arg(static_cast<int>(m));
}

BENCHMARK(BM_OneCell)->Apply(modes);
BENCHMARK(BM_BarMoved)->Apply(modes);
BENCHMARK(BM_WindowOpened)->Apply(modes);
BENCHMARK(BM_FullRepaint)->Apply(modes);
BENCHMARK(BM_FullRepaintNoise)->Apply(modes);

}  // namespace
