// The whole way through a real program on a pseudo-terminal: from its start to its first
// screen, and a key from the terminal's bytes through the decoder, the program and the
// presenter to the frame it sends back. Real time is the benchmark's time; the program's
// own CPU time is the counter `program_cpu_us`.

#include <benchmark/benchmark.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "harness.h"
#include "session.h"

namespace {

namespace fs = std::filesystem;

// A fresh copy of the sample problem, with the working set the stage programs read.
struct ProblemDir : kt::Sandbox {
  ProblemDir() {
    copyData();
    fs::copy_file(path("kelvalt.dat"), path("kelvalt1.dat"));
  }
};

// A program's CPU time so far, in nanoseconds.
double cpu_ns(pid_t pid) {
  std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
  double runtime = 0;
  schedstat >> runtime;
  return runtime;
}

// Started with an empty key script: the program shows its first screen when it asks for
// its first key, finds the script ended and leaves.
void BM_FirstScreen(benchmark::State& state, const char* program) {
  ProblemDir problem;
  double cpu_us = 0, bytes = 0;
  for (auto _ : state) {
    int script[2];
    if (pipe(script) != 0) std::abort();
    close(script[1]);
    auto begin = bench::Clock::now();
    bench::PtyProgram run(bench::own_bin_dir() / program, {}, problem.dir(), script[0]);
    close(script[0]);
    run.finish();
    state.SetIterationTime(bench::ms_since(begin) / 1000);
    bytes += static_cast<double>(run.output.size());
    cpu_us += run.cpu_ms * 1000;
  }
  state.counters["program_cpu_us"] = benchmark::Counter(cpu_us, benchmark::Counter::kAvgIterations);
  state.counters["bytes"] = benchmark::Counter(bytes, benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_FirstScreen, kelvora2, "kelvora2")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstScreen, kelvora1, "kelvora1")->UseManualTime()->Unit(benchmark::kMillisecond);

// The list of alternatives in the best-pair screen: Down and Up in turn, as xterm sends
// them; each moves the bar and shows another alternative's description. The keys come
// from the terminal, which answers the question the program asks at its start.
void BM_KeyPressAnswered(benchmark::State& state) {
  ProblemDir problem;
  bench::PtyProgram run(bench::own_bin_dir() / "kelvora2", {}, problem.dir(), -1);
  if (!run.read_until("\x1b[?2026l", 0)) {
    state.SkipWithError("no first screen");
    return;
  }
  double cpu_before = cpu_ns(run.pid()), bytes = 0;
  bool down = true;
  for (auto _ : state) {
    const std::size_t from = run.output.size();
    run.type(down ? "\x1b[B" : "\x1b[A");
    down = !down;
    if (!run.read_frame(from)) {
      state.SkipWithError("a key went unanswered");
      break;
    }
    bytes += static_cast<double>(run.output.size() - from);
    if (run.output.size() > (1 << 20)) run.output.clear();
  }
  state.counters["program_cpu_us"] = benchmark::Counter((cpu_ns(run.pid()) - cpu_before) / 1000, benchmark::Counter::kAvgIterations);
  state.counters["bytes"] = benchmark::Counter(bytes, benchmark::Counter::kAvgIterations);
  kill(run.pid(), SIGTERM);
  run.finish();
}
BENCHMARK(BM_KeyPressAnswered)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
