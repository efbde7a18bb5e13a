// One decoder for what the common terminals send: xterm and its followers (VTE, konsole,
// kitty, tmux, screen), rxvt and PuTTY, the Linux console, the kitty keyboard protocol and
// xterm's modifyOtherKeys. A sequence is taken only when it is complete and known; anything
// else is replayed as plain keys, so no byte is lost or read by halves.

#include <algorithm>
#include <array>
#include <string_view>

#include "machine_utf8.h"
#include "terminal_keydecode.h"

namespace pc {

namespace {

constexpr uint8_t kEscByte = 0x1B;
constexpr std::size_t kMaxSequence = 32;  // longer without a final byte: not a key

// A key before its modifiers give it a code.
struct Base {
  enum Kind : uint8_t { named, typed, code_page } kind = named;
  Key key = Key::Esc;
  uint8_t ch = 0;  // typed: the ASCII character; code_page: the byte 128..255
};

constexpr Base named_base(Key key) { return {Base::named, key, 0}; }
constexpr Base typed_base(uint8_t ch) { return {Base::typed, Key::Esc, ch}; }
constexpr Base code_page_base(uint8_t ch) { return {Base::code_page, Key::Esc, ch}; }

constexpr Key nth(Key first, int n) { return static_cast<Key>(static_cast<int>(first) + n); }

struct Parsed {
  enum Status : uint8_t { key, skip, incomplete, malformed } status = malformed;
  std::size_t length = 0;
  Base base{};
  uint8_t modifiers = 0;
  int8_t locks = -1;  // a sequence's lock modifiers (bit 0 Caps Lock, 1 Num Lock); -1: plain bytes
};

Parsed key(Base base, uint8_t modifiers, std::size_t length) { return {Parsed::key, length, base, modifiers}; }
Parsed skip(std::size_t length) { return {Parsed::skip, length, {}, 0}; }
constexpr Parsed kIncomplete{Parsed::incomplete};
constexpr Parsed kMalformed{Parsed::malformed};

// A modifier parameter: 1 + bits (1 Shift, 2 Alt, 4 Ctrl, 8 Meta taken as Alt; higher
// bits such as Caps Lock and Num Lock say nothing about the key).
uint8_t modifiers_of(uint32_t parameter) {
  if (parameter < 2) return 0;
  uint32_t bits = parameter - 1;
  return (bits & 1 ? kShift : 0) | (bits & 0xA ? kAlt : 0) | (bits & 4 ? kCtrl : 0);
}

// The code of a key with modifiers. Alt with a digit is the function key (terminals that
// keep F1..F10 for themselves); Alt with Backspace is Ctrl+Backspace (terminals that send
// the same byte for Backspace with and without Ctrl). A modifier the PC has no code for
// with that key is left out, so the key itself still comes through.
std::optional<DecodedKey> resolve(Base base, uint8_t modifiers) {
  if (base.kind == Base::code_page) return DecodedKey{base.ch, modifiers, {}};
  if (base.kind == Base::typed && modifiers == kAlt && base.ch >= '0' && base.ch <= '9') {
    base = named_base(nth(Key::F1, base.ch == '0' ? 9 : base.ch - '1'));
    modifiers = 0;
  }
  if (base.kind == Base::named && base.key == Key::Bksp && (modifiers & kAlt))
    modifiers = static_cast<uint8_t>((modifiers & ~kAlt) | kCtrl);
  for (uint8_t m : {modifiers, static_cast<uint8_t>(modifiers & ~kAlt), static_cast<uint8_t>(modifiers & kShift),
                    uint8_t{0}}) {
    auto code = base.kind == Base::named ? key_code(base.key, m) : char_key_code(base.ch, m);
    if (code) return DecodedKey{*code, modifiers, {}};
  }
  return std::nullopt;
}

// A byte below 0x80 on its own: control bytes are the Ctrl keys that send them.
Parsed ascii(uint8_t c, const KeyBytes& bytes) {
  switch (c) {
    case 0x00: return key(typed_base('2'), kCtrl, 1);
    case 0x08: return key(named_base(Key::Bksp), bytes.erase_is_ctrl_h ? 0 : kCtrl, 1);
    case 0x09: return key(named_base(Key::Tab), 0, 1);
    case 0x0A:
    case 0x0D: return key(named_base(Key::Enter), 0, 1);
    case kEscByte: return key(named_base(Key::Esc), 0, 1);
    case 0x1C: return key(typed_base('\\'), kCtrl, 1);
    case 0x1D: return key(typed_base(']'), kCtrl, 1);
    case 0x1E: return key(typed_base('6'), kCtrl, 1);
    case 0x1F: return key(typed_base('-'), kCtrl, 1);
    case 0x7F: return key(named_base(Key::Bksp), 0, 1);
    default: break;
  }
  if (c < 0x20) return key(typed_base(static_cast<uint8_t>('a' + c - 1)), kCtrl, 1);
  return key(typed_base(c), 0, 1);
}

// A UTF-8 character: one the code page has becomes its byte, any other is dropped whole.
// Where Alt sets the eighth bit, U+0080..U+00FF is Alt with the character below.
// A character in pieces waits for the rest however long that takes (the timeout is for
// escape sequences); a broken one loses its first byte only, and what follows is read
// afresh, so no part of it passes for another key.
Parsed utf8(std::string_view in, const KeyBytes& bytes) {
  const Utf8Character character = read_utf8(in);
  if (character.status == Utf8Character::incomplete) return kIncomplete;
  if (character.status == Utf8Character::invalid) return skip(1);
  if (bytes.eight_bit_meta && character.code_point >= 0x80 && character.code_point <= 0xFF) {
    Parsed parsed = ascii(static_cast<uint8_t>(character.code_point & 0x7F), bytes);
    parsed.length = character.length;
    parsed.modifiers |= kAlt;
    return parsed;
  }
  if (uint8_t code = cp866_byte(character.code_point)) return key(code_page_base(code), 0, character.length);
  return skip(character.length);
}

Parsed plain(std::string_view in, const KeyBytes& bytes) {
  auto c = static_cast<uint8_t>(in[0]);
  return c < 0x80 ? ascii(c, bytes) : utf8(in, bytes);
}

// A CSI or SS3 sequence taken apart.
struct Sequence {
  char marker = 0;  // private marker: < = > ?
  bool intermediate = false;
  int count = 0;  // parameters given
  std::array<std::array<uint32_t, 3>, 4> fields{};
  char final = 0;
  std::size_t length = 0;

  // Parameter i (its first sub-parameter unless asked), 0 when absent.
  uint32_t at(int i, int sub = 0) const { return i < count && i < 4 ? fields[i][sub] : 0; }
};

// Scans from `start` (just after ESC [ or ESC O) to the final byte.
Parsed::Status scan(std::string_view in, std::size_t start, bool csi, Sequence& seq) {
  int field = 0, sub = 0;
  bool any = false;
  for (std::size_t i = start;; ++i) {
    if (i >= kMaxSequence) return Parsed::malformed;
    if (i == in.size()) return Parsed::incomplete;
    auto c = static_cast<uint8_t>(in[i]);
    if (c >= '0' && c <= ';' && !seq.intermediate) {
      any = true;
      if (c == ';') {
        ++field;
        sub = 0;
      } else if (c == ':') {
        ++sub;
      } else if (field < 4 && sub < 3) {
        uint32_t& value = seq.fields[field][sub];
        value = value > 1'000'000 ? value : value * 10 + (c - '0');
      }
    } else if (c >= '<' && c <= '?' && csi && i == start) {
      seq.marker = static_cast<char>(c);
    } else if (c == '$' && csi && !seq.marker && !seq.intermediate && any && field == 0) {
      seq.final = '$';  // rxvt's Shift form: CSI n $
    } else if (c >= 0x20 && c <= 0x2F) {
      seq.intermediate = true;
    } else if (c >= 0x40 && c <= 0x7E) {
      seq.final = static_cast<char>(c);
    } else {
      return Parsed::malformed;
    }
    if (seq.final) {
      seq.count = any ? field + 1 : 0;
      seq.length = i + 1;
      return Parsed::key;
    }
  }
}

struct Numbered {
  Key key;
  uint8_t modifiers;
};

// CSI n ~ (and rxvt's $ ^ @ forms): VT220 numbers; 25..34 are the shifted F3..F10 of rxvt
// and the Linux console (their Shift+F1 and Shift+F2 share 23 and 24 with F11 and F12).
std::optional<Numbered> numbered_key(uint32_t n) {
  switch (n) {
    case 1: case 7: return Numbered{Key::Home, 0};
    case 2: return Numbered{Key::Ins, 0};
    case 3: return Numbered{Key::Del, 0};
    case 4: case 8: return Numbered{Key::End, 0};
    case 5: return Numbered{Key::PgUp, 0};
    case 6: return Numbered{Key::PgDn, 0};
    case 11: case 12: case 13: case 14: case 15: return Numbered{nth(Key::F1, n - 11), 0};
    case 17: case 18: case 19: case 20: case 21: return Numbered{nth(Key::F6, n - 17), 0};
    case 23: return Numbered{Key::F11, 0};
    case 24: return Numbered{Key::F12, 0};
    case 25: case 26: return Numbered{nth(Key::F3, n - 25), kShift};
    case 28: case 29: return Numbered{nth(Key::F5, n - 28), kShift};
    case 31: case 32: case 33: case 34: return Numbered{nth(Key::F7, n - 31), kShift};
    default: return std::nullopt;
  }
}

// The keypad keys of the kitty protocol, from 57399.
constexpr Base kKittyKeypad[] = {
    named_base(Key::Num0), named_base(Key::Num1), named_base(Key::Num2), named_base(Key::Num3),
    named_base(Key::Num4), named_base(Key::Num5), named_base(Key::Num6), named_base(Key::Num7),
    named_base(Key::Num8), named_base(Key::Num9), named_base(Key::NumDot), named_base(Key::KPSlash),
    named_base(Key::KPStar), named_base(Key::KPMinus), named_base(Key::KPPlus), named_base(Key::KPEnter),
    typed_base('='), typed_base(','), named_base(Key::Left), named_base(Key::Right),
    named_base(Key::Up), named_base(Key::Down), named_base(Key::PgUp), named_base(Key::PgDn),
    named_base(Key::Home), named_base(Key::End), named_base(Key::Ins), named_base(Key::Del),
    named_base(Key::KP5),
};
constexpr uint32_t kKittyKeypadFirst = 57399;

// A key by its Unicode number (kitty's CSI u, modifyOtherKeys' CSI 27;m;n ~).
std::optional<Base> unicode_key(uint32_t code) {
  switch (code) {
    case 8:
    case 127: return named_base(Key::Bksp);
    case 9: return named_base(Key::Tab);
    case 13: return named_base(Key::Enter);
    case 27: return named_base(Key::Esc);
    default: break;
  }
  if (code >= 32 && code < 127) return typed_base(static_cast<uint8_t>(code));
  if (code >= kKittyKeypadFirst && code < kKittyKeypadFirst + std::size(kKittyKeypad))
    return kKittyKeypad[code - kKittyKeypadFirst];
  if (uint8_t byte = cp866_byte(code)) return code_page_base(byte);
  return std::nullopt;  // a key the PC does not have
}

Parsed unicode(uint32_t code, uint8_t modifiers, std::size_t length) {
  auto base = unicode_key(code);
  return base ? key(*base, modifiers, length) : skip(length);
}

// The key of a final letter shared by CSI and SS3: cursor keys, F1..F4, keypad 5.
std::optional<Key> lettered_key(char final) {
  switch (final) {
    case 'A': return Key::Up;
    case 'B': return Key::Down;
    case 'C': return Key::Right;
    case 'D': return Key::Left;
    case 'H': return Key::Home;
    case 'F': return Key::End;
    case 'E': return Key::KP5;
    case 'P': return Key::F1;
    case 'Q': return Key::F2;
    case 'R': return Key::F3;
    case 'S': return Key::F4;
    default: return std::nullopt;
  }
}

// rxvt's a..d: Shift+arrows after CSI, Ctrl+arrows after SS3.
std::optional<Key> rxvt_arrow(char final) {
  switch (final) {
    case 'a': return Key::Up;
    case 'b': return Key::Down;
    case 'c': return Key::Right;
    case 'd': return Key::Left;
    default: return std::nullopt;
  }
}

// The modifiers of a lettered key: none, "m" (older forms) or "1;m".
std::optional<uint8_t> lettered_modifiers(const Sequence& seq) {
  if (seq.count == 0) return uint8_t{0};
  if (seq.count == 1) return modifiers_of(seq.at(0));
  if (seq.count == 2 && seq.at(0) <= 1) return modifiers_of(seq.at(1));
  return std::nullopt;
}

Parsed csi_key(const Sequence& seq) {
  const std::size_t length = seq.length;
  if (seq.marker || seq.intermediate) return skip(length);  // a terminal's report
  if (seq.at(1, 1) == 3) return skip(length);                // kitty: a key released
  const char final = seq.final;
  if (final == '~' || final == '$' || final == '^' || final == '@') {
    uint32_t n = seq.at(0);
    if (final == '~' && n == 27 && seq.count >= 3) return unicode(seq.at(2), modifiers_of(seq.at(1)), length);
    if (final == '~' && (n == 200 || n == 201)) return skip(length);  // paste brackets
    auto numbered = numbered_key(n);
    if (!numbered || seq.count > (final == '~' ? 2 : 1)) return kMalformed;
    uint8_t modifiers = final == '~'   ? modifiers_of(seq.at(1))
                        : final == '$' ? kShift
                        : final == '^' ? kCtrl
                                       : kCtrl | kShift;
    return key(named_base(numbered->key), numbered->modifiers | modifiers, length);
  }
  if (final == 'u') {
    if (seq.count == 0) return kMalformed;
    return unicode(seq.at(0), modifiers_of(seq.at(1)), length);
  }
  if (final == 'R' && seq.count == 2 && (seq.at(0) != 1 || seq.at(1) < 2)) return skip(length);  // cursor report
  if (final == 'I' || final == 'O') return seq.count == 0 ? skip(length) : kMalformed;  // focus
  auto modifiers = lettered_modifiers(seq);
  if (!modifiers) return kMalformed;
  if (auto k = lettered_key(final)) return key(named_base(*k), *modifiers, length);
  if (final == 'G') return key(named_base(Key::KP5), *modifiers, length);  // the Linux console's keypad 5
  if (final == 'Z') return key(named_base(Key::Tab), *modifiers | kShift, length);
  if (auto k = rxvt_arrow(final); k && seq.count == 0) return key(named_base(*k), kShift, length);
  return kMalformed;
}

// SS3 finals beyond the lettered keys: the keypad in application mode, rxvt's Ctrl+arrows.
std::optional<Base> ss3_key(char final) {
  if (final >= 'p' && final <= 'y') return named_base(nth(Key::Num0, final - 'p'));
  switch (final) {
    case 'j': return named_base(Key::KPStar);
    case 'k': return named_base(Key::KPPlus);
    case 'l': return typed_base(',');
    case 'm': return named_base(Key::KPMinus);
    case 'n': return named_base(Key::NumDot);
    case 'o': return named_base(Key::KPSlash);
    case 'M': return named_base(Key::KPEnter);
    case 'X': return typed_base('=');
    default: return std::nullopt;
  }
}

Parsed ss3_sequence(const Sequence& seq) {
  auto modifiers = lettered_modifiers(seq);
  if (!modifiers || seq.intermediate) return kMalformed;
  if (auto k = lettered_key(seq.final)) return key(named_base(*k), *modifiers, seq.length);
  if (auto k = rxvt_arrow(seq.final)) return key(named_base(*k), *modifiers | kCtrl, seq.length);
  if (auto base = ss3_key(seq.final)) return key(*base, *modifiers, seq.length);
  return kMalformed;
}

// The lock modifiers of a sequence's modifier parameter (its second): kitty's 64 Caps Lock
// and 128 Num Lock.
int8_t lock_bits(const Sequence& seq) {
  uint32_t parameter = seq.count >= 2 ? seq.at(1) : 0;
  return static_cast<int8_t>(parameter > 1 ? (parameter - 1) >> 6 & 3 : 0);
}

// ESC [ or ESC O and what follows.
Parsed introduced(std::string_view in) {
  bool csi = in[1] == '[';
  if (csi && in.size() > 2 && in[2] == '[') {  // the Linux console's F1..F5: CSI [ A..E
    if (in.size() == 3) return kIncomplete;
    if (in[3] >= 'A' && in[3] <= 'E') return key(named_base(nth(Key::F1, in[3] - 'A')), 0, 4);
    return kMalformed;
  }
  Sequence seq;
  Parsed::Status status = scan(in, 2, csi, seq);
  if (status != Parsed::key) return {status};
  Parsed parsed = csi ? csi_key(seq) : ss3_sequence(seq);
  if (parsed.status == Parsed::key) parsed.locks = lock_bits(seq);
  return parsed;
}

Parsed escape(std::string_view in, bool final, const KeyBytes& bytes) {
  if (in.size() == 1) return final ? key(named_base(Key::Esc), 0, 1) : kIncomplete;
  const char next = in[1];
  if (next == '[' || next == 'O') {
    Parsed parsed = introduced(in);
    if (parsed.status == Parsed::incomplete && !final) return parsed;
    if (parsed.status == Parsed::key || parsed.status == Parsed::skip) return parsed;
    return key(typed_base(static_cast<uint8_t>(next)), kAlt, 2);  // not a sequence: Alt with the byte
  }
  if (next == kEscByte) {  // ESC before a whole sequence is Alt with that key (rxvt)
    if (in.size() == 2) return final ? key(named_base(Key::Esc), 0, 1) : kIncomplete;
    if (in[2] == '[' || in[2] == 'O') {
      Parsed inner = escape(in.substr(1), final, bytes);
      if (inner.status == Parsed::incomplete) return inner;
      if (inner.length > 2) {
        inner.length += 1;
        inner.modifiers |= kAlt;
        return inner;
      }
    }
    return key(named_base(Key::Esc), 0, 1);
  }
  Parsed parsed = plain(in.substr(1), bytes);
  if (parsed.status == Parsed::incomplete) return parsed;
  parsed.length += 1;
  parsed.modifiers |= kAlt;
  return parsed;
}

Parsed parse(std::string_view in, bool final, const KeyBytes& bytes) {
  return static_cast<uint8_t>(in[0]) == kEscByte ? escape(in, final, bytes) : plain(in, bytes);
}

}  // namespace

void KeyDecoder::feed(std::span<const uint8_t> bytes) {
  buffer_.erase(0, start_);
  start_ = 0;
  std::size_t room = kMaxHeld - std::min(kMaxHeld, buffer_.size());
  buffer_.append(reinterpret_cast<const char*>(bytes.data()), std::min(room, bytes.size()));
}

std::optional<DecodedKey> KeyDecoder::next() {
  if (!flushed_.empty()) {
    DecodedKey key = flushed_.front();
    flushed_.pop_front();
    return key;
  }
  while (start_ < buffer_.size()) {
    Parsed parsed = parse(std::string_view(buffer_).substr(start_), false, bytes_);
    if (parsed.status == Parsed::incomplete) return std::nullopt;
    start_ += parsed.length;
    if (parsed.status == Parsed::key)
      if (auto key = decoded(parsed.locks, resolve(parsed.base, parsed.modifiers))) return key;
  }
  return std::nullopt;
}

std::optional<DecodedKey> KeyDecoder::decoded(int locks, std::optional<DecodedKey> key) {
  if (locks > 0) reports_locks_ = true;
  if (key && locks >= 0 && reports_locks_) key->num_lock = (locks & 2) != 0;
  return key;
}

bool KeyDecoder::pending() const {
  return start_ < buffer_.size() && parse(std::string_view(buffer_).substr(start_), true, bytes_).status != Parsed::incomplete;
}

void KeyDecoder::flush_pending() {
  while (start_ < buffer_.size()) {
    Parsed parsed = parse(std::string_view(buffer_).substr(start_), true, bytes_);
    if (parsed.status == Parsed::incomplete) break;  // a character in pieces: kept for its rest
    start_ += parsed.length;
    if (parsed.status == Parsed::key)
      if (auto key = decoded(parsed.locks, resolve(parsed.base, parsed.modifiers))) flushed_.push_back(*key);
  }
  buffer_.erase(0, start_);
  start_ = 0;
}

void KeyDecoder::clear() {
  buffer_.clear();
  start_ = 0;
  flushed_.clear();
}

// Kitty's flag 1 (disambiguate) is pushed so that popping it gives back the terminal's own
// flags. modifyOtherKeys level 1 reports the modified keys legacy bytes cannot tell apart
// (Ctrl+Enter, Ctrl+Tab, Ctrl+digits) while Ctrl+letters stay control bytes; level 2 would
// add nothing the PC needs and would leave a shell without Ctrl+C if we were killed before
// undoing it. Off in reverse order; CSI >4m gives modifyOtherKeys back its initial value.
std::string_view keyboard_modes_on() { return "\x1b[>1u\x1b[>4;1m"; }
std::string_view keyboard_modes_off() { return "\x1b[>4m\x1b[<u"; }

}  // namespace pc
