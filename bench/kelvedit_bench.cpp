// The help text editor answering keys on a long text: moves that scroll the rectangle,
// pages, jumps to both ends, and a split joined again.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "con.h"
#include "editor.h"
#include "pc.h"
#include "pc_testing.h"
#include "textfile.h"
#include "winlib_testing.h"

namespace {

constexpr uint16_t kDown = 0x5000, kUp = 0x4800, kPgDn = 0x5100, kCtrlPgUp = 0x8400, kCtrlPgDn = 0x7600,
                   kPgUp = 0x4900, kEnter = 0x1C0D, kBackspace = 0x0E08, kEnd = 0x4F00, kAltX = 0x2D00;
constexpr int kLines = 20000;

std::unique_ptr<Editor> longText() {
  pc::reset_machine(pc::Adapter::vga);
  winlib_reset_for_tests();
  con_open();
  auto editor = std::make_unique<Editor>(4, 1, 20, 57, 0x71);
  std::string text;
  for (int i = 1; i <= kLines; ++i) text += "line " + std::to_string(i) + " of a help text that fills the row\n";
  loadText(*editor, text);
  editor->toStart();
  return editor;
}

// Runs the keys, then Alt+X; counts the keys.
void keys(benchmark::State& state, Editor& editor, const std::vector<uint16_t>& pressed) {
  for (uint16_t key : pressed) pc::push_key(key);
  pc::push_key(kAltX);
  benchmark::DoNotOptimize(editor.run());
  state.counters["keys"] =
      benchmark::Counter(static_cast<double>(pressed.size()), benchmark::Counter::kIsIterationInvariantRate);
}

// From the middle of the text; each round leaves the editor where it found it.
std::unique_ptr<Editor> middle() {
  auto editor = longText();
  for (int i = 0; i < kLines / 2 / 16; ++i) pc::push_key(kPgDn);
  pc::push_key(kAltX);
  editor->run();
  return editor;
}

void BM_DownUpScrolling(benchmark::State& state) {
  auto editor = middle();
  // Twenty lines down and back: 16 moves of the cursor and 4 scrolls of the rectangle each way.
  std::vector<uint16_t> round(20, kDown);
  round.insert(round.end(), 20, kUp);
  for (auto _ : state) keys(state, *editor, round);
}
BENCHMARK(BM_DownUpScrolling);

void BM_PageDownUp(benchmark::State& state) {
  auto editor = middle();
  for (auto _ : state) keys(state, *editor, {kPgDn, kPgUp});
}
BENCHMARK(BM_PageDownUp);

void BM_JumpToBothEnds(benchmark::State& state) {
  auto editor = longText();
  for (auto _ : state) keys(state, *editor, {kCtrlPgDn, kCtrlPgUp});
}
BENCHMARK(BM_JumpToBothEnds);

void BM_SplitAndJoinMidText(benchmark::State& state) {
  auto editor = middle();
  for (auto _ : state) keys(state, *editor, {kEnd, kEnter, kBackspace});
}
BENCHMARK(BM_SplitAndJoinMidText);

}  // namespace
