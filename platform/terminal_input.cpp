// Keys from the real terminal: its bytes decoded into the type-ahead.

#include <array>
#include <chrono>
#include <span>
#include <string>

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

std::optional<std::string> ask_device_attributes(int timeout_ms) {
  if (key_source() != KeySource::terminal || !leader || !terminal::in_foreground()) return std::nullopt;
  host().write_terminal("\x1b[c");
  std::string came;
  std::optional<std::string> answer;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!answer && std::chrono::steady_clock::now() < until) {
    std::array<uint8_t, 256> buffer;
    std::size_t n = host().read_terminal(buffer, 10);
    came.append(reinterpret_cast<const char*>(buffer.data()), n);
    // ESC [ ? parameters c
    for (std::size_t at = came.find("\x1b[?"); at != std::string::npos && !answer; at = came.find("\x1b[?", at + 1)) {
      std::size_t end = came.find_first_not_of("0123456789;", at + 3);
      if (end == std::string::npos || came[end] != 'c') continue;
      answer = came.substr(at + 3, end - at - 3);
      came.erase(at, end + 1 - at);
    }
  }
  // What was typed meanwhile is still keys.
  decoder.feed(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(came.data()), came.size()));
  return answer;
}

void terminal_take_waiting() {
  // Bytes the terminal holds came after the session last looked: they may have waited since.
  const uint32_t since = shared().terminal_read;
  for (int reads = 0; reads < kMaxFlushReads && read_into_decoder(0) > 0; ++reads) {
  }
  push_all(since);
  if (key_time() - since > kStaleKeyMs) decoder.clear();  // a sequence begun that long ago
}

}  // namespace pc::machine
