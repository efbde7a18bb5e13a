// The key help drawing a whole page straight into video memory: colour text on the
// retrace, monochrome text, and graphics from the fonts.

#include <benchmark/benchmark.h>

#include "keypages.h"
#include "pc.h"
#include "pc_testing.h"
#include "screen.h"

namespace {

void BM_DuokeysPage(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  pc::reset_machine(mode == kMonoText ? pc::Adapter::mono : pc::Adapter::vga);
  pc::Regs r;
  r.al = static_cast<uint8_t>(mode);
  pc::int10(r);
  startScreen();
  for (auto _ : state) {
    showPage(1);
    benchmark::DoNotOptimize(pc::peekb(pc::kColorSegment, 0));
  }
}
BENCHMARK(BM_DuokeysPage)->Arg(kColourText)->Arg(kMonoText)->Arg(kGraphics);

}  // namespace
