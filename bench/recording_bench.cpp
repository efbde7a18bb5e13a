// What recording a session's keys costs each key: the key's token found and its line
// appended to kelvora.keys (a real file in a temporary folder), against a key not recorded.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "machine_keys.h"
#include "pc.h"
#include "pc_testing.h"
#include "session.h"

namespace {

namespace fs = std::filesystem;

constexpr uint16_t kF10 = 68 << 8;

void BM_KeyTaken(benchmark::State& state, bool recorded) {
  kt::Sandbox temp;
  pc::reset_machine(pc::Adapter::vga);
  const std::string keys = temp.path("kelvora.keys").string();
  if (recorded && !pc::record_keys(keys.c_str())) state.SkipWithError("cannot record");
  for (auto _ : state) {
    pc::push_key(kF10);
    benchmark::DoNotOptimize(pc::bios_read_key());
  }
  pc::reset_machine(pc::Adapter::vga);  // the recording ends with the machine
}
BENCHMARK_CAPTURE(BM_KeyTaken, not_recorded, false);
BENCHMARK_CAPTURE(BM_KeyTaken, recorded, true);

void BM_KeyToken(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(pc::key_token(kF10));
}
BENCHMARK(BM_KeyToken);

}  // namespace
