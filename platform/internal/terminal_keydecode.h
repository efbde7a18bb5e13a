#pragma once
// Turns the bytes a terminal sends into PC keys.

#ifndef KELVORA_PLATFORM_INTERNALS
#error "a header of the platform's own: include pc.h, or link platform_internals (tests, bench, fuzz)"
#endif

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>

#include "machine_keys.h"

namespace pc {

struct DecodedKey {
  BiosKey code = 0;
  uint8_t modifiers = 0;  // Modifier bits, as far as the terminal revealed them
  std::optional<bool> num_lock;  // the Num Lock state, when the terminal tells it
};

// What the terminal's own settings say of some bytes it sends.
struct KeyBytes {
  bool erase_is_ctrl_h = false;  // its erase character (VERASE) is ^H: byte 08h is Backspace
  bool eight_bit_meta = false;   // Alt sets a character's eighth bit instead of sending ESC first
  bool operator==(const KeyBytes&) const = default;
};

class KeyDecoder {
 public:
  // Without it: 08h is Ctrl+Backspace, and a character above 7Fh is a character.
  void set_key_bytes(KeyBytes bytes) { bytes_ = bytes; }

  // Adds bytes read from the terminal.
  void feed(std::span<const uint8_t> bytes);
  // The next complete key, if the bytes so far make one. A lone ESC (or any incomplete
  // sequence) is held until more bytes come or flush_pending() is called after the timeout.
  std::optional<DecodedKey> next();
  // True when held bytes wait for the timeout: the rest of an escape sequence, or a lone
  // ESC. A UTF-8 character in pieces is held too, but only its next bytes end it.
  bool pending() const;
  // The timeout passed: held bytes become plain keys (a lone ESC is Esc), except a UTF-8
  // character in pieces, which is kept for the rest of it.
  void flush_pending();
  // Discards everything held (the DOS type-ahead flush).
  void clear();

  // Bytes held beyond this are dropped, as a full keyboard buffer drops keys.
  static constexpr std::size_t kMaxHeld = 4096;

 private:
  KeyBytes bytes_;
  std::string buffer_;
  std::size_t start_ = 0;            // the first byte of buffer_ not yet decoded
  std::deque<DecodedKey> flushed_;  // keys made of held bytes when the timeout passed
  // A terminal that has once reported a lock modifier (the kitty protocol) reports them
  // with every key it sends as a sequence, so their absence says the lock is off.
  bool reports_locks_ = false;
  std::optional<DecodedKey> decoded(int locks, std::optional<DecodedKey> key);
};

// The escape-sequence timeout for a lone Esc, in milliseconds.
constexpr int kEscTimeoutMs = 20;

// Sequences to enable and undo the kitty keyboard protocol (flag 1) and xterm
// modifyOtherKeys, in the order to send them.
std::string_view keyboard_modes_on();
std::string_view keyboard_modes_off();

}  // namespace pc
