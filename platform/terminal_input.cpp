// Keys from the real terminal: its bytes decoded into the type-ahead.

#include <array>
#include <span>

#include "host.h"
#include "keydecode.h"
#include "machine.h"
#include "terminal.h"

namespace pc::machine {

namespace {

KeyDecoder decoder;

constexpr int kPollMs = 10;  // a key test that finds nothing waits this long, so polling loops idle
constexpr int kMaxFlushReads = 16;  // a terminal that never stops sending still lets a flush end

// A key pressed while the screen cannot be seen does not act on it.
void push_decoded(const DecodedKey& key, uint32_t arrived) {
  if (key.num_lock) set_num_lock(*key.num_lock);
  if (!screen_unseen()) ring_push({key.code, with_locks(shift_state_bits(key.modifiers)), arrived});
}

void push_all(uint32_t arrived) {
  while (auto key = decoder.next()) push_decoded(*key, arrived);
}

// Reads what the terminal sends within the timeout into the decoder; the read is noted as
// the session's last look at the terminal.
std::size_t read_into_decoder(int timeout_ms) {
  std::array<uint8_t, 256> buffer;
  std::size_t n = host().read_terminal(buffer, timeout_ms);
  if (n > 0) decoder.feed(std::span<const uint8_t>(buffer.data(), n));
  shared().terminal_read = key_time();
  return n;
}

}  // namespace

bool terminal_fill(bool wait) {
  int empty_waits = 0;  // an endless wait that keeps ending with nothing: the terminal is gone
  for (;;) {
    if (auto key = decoder.next()) {
      push_decoded(*key, shared().terminal_read);
      push_all(shared().terminal_read);
      if (shared().key_count > 0) return true;
      continue;
    }
    int timeout = decoder.pending() ? kEscTimeoutMs : wait ? -1 : kPollMs;
    if (read_into_decoder(timeout) > 0) {
      continue;
    } else if (terminal::take_resized()) {
      shared().record.valid = false;
      present();
    } else if (decoder.pending()) {
      decoder.flush_pending();
    } else if (!wait) {
      return false;
    } else if (++empty_waits > 100) {
      dos_exit(1);
    } else {
      present();  // woken by a signal, such as a continue after a stop
    }
  }
}

void forget_terminal_bytes() { decoder.clear(); }

void terminal_take_waiting() {
  // Bytes the terminal holds came after the session last looked: they may have waited since.
  const uint32_t since = shared().terminal_read;
  for (int reads = 0; reads < kMaxFlushReads && read_into_decoder(0) > 0; ++reads) {
  }
  push_all(since);
  if (key_time() - since > kStaleKeyMs) decoder.clear();  // a sequence begun that long ago
}

}  // namespace pc::machine
