// Fuzz target: any terminal byte stream, fed in any pieces, gives the same keys as fed at
// once (under each setting of the erase character and of eight-bit Alt), never hangs and
// never reads outside its buffers; any script token is safe too.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "machine_keys.h"
#include "terminal_keydecode.h"

namespace {

std::vector<pc::BiosKey> drain(pc::KeyDecoder& decoder) {
  std::vector<pc::BiosKey> keys;
  while (auto key = decoder.next()) keys.push_back(key->code);
  return keys;
}

void append(std::vector<pc::BiosKey>& to, const std::vector<pc::BiosKey>& keys) {
  to.insert(to.end(), keys.begin(), keys.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the piece sizes and the terminal's settings; the rest is the stream.
  const std::size_t piece = data[0] % 17 + 1;
  const int settings = data[0] / 17 % 4;
  const pc::KeyBytes bytes{.erase_is_ctrl_h = (settings & 1) != 0, .eight_bit_meta = (settings & 2) != 0};
  std::span<const uint8_t> stream(data + 1, std::min(size - 1, pc::KeyDecoder::kMaxHeld));

  pc::KeyDecoder whole;
  whole.set_key_bytes(bytes);
  whole.feed(stream);
  std::vector<pc::BiosKey> expected = drain(whole);
  whole.flush_pending();
  append(expected, drain(whole));
  if (whole.pending()) std::abort();

  pc::KeyDecoder split;
  split.set_key_bytes(bytes);
  std::vector<pc::BiosKey> got;
  for (std::size_t at = 0; at < stream.size(); at += piece) {
    split.feed(stream.subspan(at, std::min(piece, stream.size() - at)));
    append(got, drain(split));
  }
  split.flush_pending();
  append(got, drain(split));
  if (got != expected) std::abort();

  (void)pc::script_token_keys(std::string_view(reinterpret_cast<const char*>(stream.data()), stream.size()));
  return 0;
}
