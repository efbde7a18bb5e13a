// Key decoder throughput: bytes and keys per second for terminal input, fed in the 256-byte
// reads the keyboard makes.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <span>
#include <string>

#include "terminal_keydecode.h"

namespace {

// Typing with corrections, cursor and function keys with modifiers, Cyrillic text and the
// kitty and modifyOtherKeys forms, as a session sends them.
std::string mixed_input() {
  const std::string pieces[] = {
      "Choose the best flat ", "\x1b[A", "\x1b[B", "\x1b[1;5C", "\x7f\x7f", "\x1bOP", "\x1b[21~",
      "\x1b[1;2P", "\x1b[15;5~", "\xd0\x9a\xd0\xb2\xd0\xb0\xd1\x80\xd1\x82\xd0\xb8\xd1\x80\xd0\xb0 ",
      "\r", "\t", "\x1b[Z", "\x1bx", "\x1b" "1", "\x1b[97;5u", "\x1b[27;5;13~", "\x1b[5;5~", "\x1b[6~",
  };
  std::string out;
  while (out.size() < 64 * 1024)
    for (const auto& piece : pieces) out += piece;
  return out;
}

std::string typing_input() {
  std::string out;
  while (out.size() < 64 * 1024) out += "the quick brown fox jumps over the lazy dog 0123456789\r";
  return out;
}

void decode_all(benchmark::State& state, const std::string& input) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(input.data());
  int64_t keys = 0;
  for (auto _ : state) {
    pc::KeyDecoder decoder;
    for (std::size_t at = 0; at < input.size(); at += 256) {
      decoder.feed(std::span<const uint8_t>(bytes + at, std::min<std::size_t>(256, input.size() - at)));
      while (auto key = decoder.next()) {
        benchmark::DoNotOptimize(key->code);
        ++keys;
      }
    }
    decoder.flush_pending();
    while (decoder.next()) ++keys;
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(input.size()));
  state.counters["keys/s"] = benchmark::Counter(static_cast<double>(keys), benchmark::Counter::kIsRate);
}

void BM_DecodeMixedInput(benchmark::State& state) { decode_all(state, mixed_input()); }
void BM_DecodeTyping(benchmark::State& state) { decode_all(state, typing_input()); }

BENCHMARK(BM_DecodeMixedInput);
BENCHMARK(BM_DecodeTyping);

}  // namespace
