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

void push_decoded(const DecodedKey& key) { ring_push({key.code, shift_state_bits(key.modifiers)}); }

}  // namespace

bool terminal_fill(bool wait) {
  std::array<uint8_t, 256> buffer;
  int empty_waits = 0;  // an endless wait that keeps ending with nothing: the terminal is gone
  for (;;) {
    if (auto key = decoder.next()) {
      push_decoded(*key);
      while ((key = decoder.next())) push_decoded(*key);
      return true;
    }
    int timeout = decoder.pending() ? kEscTimeoutMs : wait ? -1 : kPollMs;
    std::size_t n = host().read_terminal(buffer, timeout);
    if (n > 0) {
      decoder.feed(std::span<const uint8_t>(buffer.data(), n));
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

void terminal_flush() {
  decoder.clear();
  if (key_source() == KeySource::terminal) host().discard_terminal_input();
}

}  // namespace pc::machine
