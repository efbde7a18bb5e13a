// The title screen's costs: one animation step drawn by the kit, and one 640 x 480 frame of
// arcs made ready for the terminal in each kind of image, with the bytes it sends.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "animation.h"
#include "gfx.h"
#include "images.h"
#include "pc.h"
#include "pc_testing.h"

namespace {

using pc::graphics::ImageKind;

// An open kit device: the machine in mode 12h with a picture file named (never written,
// as nothing is presented here).
void open_device() {
  static const std::string file = (std::filesystem::temp_directory_path() / "kelvora-bench-unwritten.png").string();
  setenv("KELVORA_GRAPHICS", file.c_str(), 1);
  pc::reset_machine(pc::Adapter::vga);
  if (!gfx_open()) std::abort();
}

// The title screen's last picture: texts, square and the hundred arcs.
pc::machine::PixelFrame title_frame() {
  open_device();
  const GfxBox display = gfx_extent();
  gfx_text(12, gfx_replace, 150, 450, " KELVORA    K E L V O R A    KELVORA.", display);
  gfx_text(10, gfx_replace, 350, 345, " Soft  Intelligent  Decision Support.", display);
  Animation a;
  fill_colours(a, gfx_colour);
  for (int i = 0; i < 100; ++i) draw_step(a, display);
  return {640, 480, pc::memory(pc::kVgaSegment), pc::machine::kVgaColours, {}};
}

void BM_AnimationStep(benchmark::State& state) {
  open_device();
  const GfxBox display = gfx_extent();
  Animation a;
  fill_colours(a, gfx_colour);
  for (auto _ : state) {
    draw_step(a, display);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_AnimationStep);

void BM_PresentedFrame(benchmark::State& state, ImageKind kind, pc::ColourMode colours) {
  const pc::machine::PixelFrame frame = title_frame();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string out = pc::graphics::image_bytes(frame, kind, pc::graphics::Canvas{}, colours);
    bytes = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK_CAPTURE(BM_PresentedFrame, symbols_truecolor, ImageKind::symbols, pc::ColourMode::truecolor)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PresentedFrame, symbols_ansi16, ImageKind::symbols, pc::ColourMode::ansi16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PresentedFrame, sixel, ImageKind::sixel, pc::ColourMode::truecolor)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PresentedFrame, kitty, ImageKind::kitty, pc::ColourMode::truecolor)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PresentedFrame, iterm2, ImageKind::iterm2, pc::ColourMode::truecolor)->Unit(benchmark::kMillisecond);

void BM_Png(benchmark::State& state) {
  const pc::machine::PixelFrame frame = title_frame();
  std::size_t bytes = 0;
  for (auto _ : state) bytes = pc::graphics::encode_png(frame).size();
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Png)->Unit(benchmark::kMillisecond);

}  // namespace
