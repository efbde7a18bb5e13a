// Keys from the real terminal: its bytes decoded into the type-ahead.

#include <array>
#include <chrono>
#include <cstring>
#include <mutex>
#include <span>
#include <string>

#include "host.h"
#include "machine.h"
#include "terminal.h"
#include "terminal_keydecode.h"

namespace pc::machine {

namespace {

KeyDecoder decoder;

constexpr int kPollMs = 10;  // a key test that finds nothing waits this long, so polling loops idle
constexpr int kMaxFlushReads = 16;  // a terminal that never stops sending still lets a flush end

constexpr BiosKey kCtrlC = 0x2E03, kCtrlZ = 0x2C1A;

// A key pressed while the screen cannot be seen does not act on it. Ctrl+C and Ctrl+Z are
// the terminal's interrupt and suspend, in whatever form the terminal sends them, never keys.
void push_decoded(const DecodedKey& key, uint32_t arrived) {
  if (key.code == kCtrlC) {
    shared().interrupted = 1;
    dos_exit(kInterruptedStatus);
  }
  if (key.code == kCtrlZ) {
    host().suspend_session();
    return;
  }
  if (key.num_lock) set_num_lock(*key.num_lock);
  if (!screen_unseen()) ring_push({key.code, with_locks(shift_state_bits(key.modifiers)), arrived});
}

void push_all(uint32_t arrived) {
  while (auto key = decoder.next()) push_decoded(*key, arrived);
}

// Reads what the terminal sends within the timeout into the decoder; the read is noted as
// the session's last read of the terminal.
std::size_t read_into_decoder(int timeout_ms) {
  const TerminalFacts& facts = shared().terminal;
  decoder.set_key_bytes({.erase_is_ctrl_h = facts.erase_is_ctrl_h != 0, .eight_bit_meta = facts.eight_bit_meta != 0});
  std::array<uint8_t, 256> buffer;
  std::size_t n = host().read_terminal(buffer, timeout_ms);
  if (n > 0) decoder.feed(std::span<const uint8_t>(buffer.data(), n));
  shared().terminal_read = key_time();
  return n;
}

}  // namespace

bool terminal_fill(bool wait) {
  take_terminal_answers();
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
      present();  // woken by a signal, such as SIGCONT after a stop
    }
  }
}

void forget_terminal_bytes() { decoder.clear(); }

namespace {

// Asked after the modes are set: the cursor's shape (DECRQSS), the modes that say how Alt
// comes (DECRQM: 1036 meta sends ESC, 1034 eight-bit input), and last the primary device
// attributes, which every terminal answers: the others, where they come, come before.
constexpr std::string_view kQuestions = "\x1bP$q q\x1b\\\x1b[?1036$p\x1b[?1034$p\x1b[c";

// An answer in `came`: its text between `head` and the first of `ends` after it, taken
// out of `came`.
std::optional<std::string> take_answer(std::string& came, std::string_view head, std::string_view ends) {
  const std::size_t at = came.find(head);
  if (at == std::string::npos) return std::nullopt;
  const std::size_t end = came.find_first_of(ends, at + head.size());
  if (end == std::string::npos) return std::nullopt;
  std::string text = came.substr(at + head.size(), end - at - head.size());
  came.erase(at, end + 1 - at);
  return text;
}

// DECRQM's answer for a mode: 1 or 3 set, 2 or 4 reset, 0 or none not known.
int mode_state(std::string& came, std::string_view mode) {
  auto answer = take_answer(came, "\x1b[?" + std::string(mode) + ";", "y");
  return answer && answer->size() == 2 && (*answer)[1] == '$' ? (*answer)[0] - '0' : 0;
}

// DECRQSS's answer for DECSCUSR: "1$r" Ps " q", then ST (older xterms say 0 for 1, and
// 0 for a request they do not know).
uint8_t cursor_style(std::string& came) {
  uint8_t style = 0;
  for (std::string_view head : {"\x1bP1$r", "\x1bP0$r"})
    if (auto answer = take_answer(came, head, "\\"); answer && answer->size() == 4 && answer->substr(1) == " q\x1b")
      if ((*answer)[0] >= '1' && (*answer)[0] <= '6') style = static_cast<uint8_t>((*answer)[0] - '0');
  return style;
}

}  // namespace

namespace {

int answer_ms = -1;  // the questions are out and their answers not taken yet: how long to wait
std::once_flag answers_taken;

// Up to the primary device attributes (or the time): the others, where they come, come before.
void read_answers(TerminalFacts& facts) {
  std::string came;
  std::optional<std::string> attributes;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(answer_ms);
  while (!attributes && std::chrono::steady_clock::now() < until) {
    std::array<uint8_t, 256> buffer;
    std::size_t n = host().read_terminal(buffer, 10);
    came.append(reinterpret_cast<const char*>(buffer.data()), n);
    // ESC [ ? parameters c
    for (std::size_t at = came.find("\x1b[?"); at != std::string::npos && !attributes; at = came.find("\x1b[?", at + 1)) {
      std::size_t end = came.find_first_not_of("0123456789;", at + 3);
      if (end == std::string::npos || came[end] != 'c') continue;
      attributes = came.substr(at + 3, end - at - 3);
      came.erase(at, end + 1 - at);
    }
  }
  if (attributes) {
    facts.attributes_told = 1;
    attributes->copy(facts.attributes, sizeof facts.attributes - 1);
    facts.cursor_style = cursor_style(came);
    const int meta_escape = mode_state(came, "1036"), eight_bit = mode_state(came, "1034");
    facts.eight_bit_meta = (meta_escape == 2 || meta_escape == 4) && (eight_bit == 1 || eight_bit == 3);
  }
  // What was typed meanwhile is still keys.
  decoder.feed(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(came.data()), came.size()));
}

}  // namespace

void ask_terminal(int timeout_ms) {
  if (!leader) return;
  TerminalFacts& facts = shared().terminal;
  facts = {};
  facts.erase_is_ctrl_h = terminal::erase_character() == 0x08;
  if (key_source() != KeySource::terminal || !terminal::in_foreground()) return;
  host().write_terminal(kQuestions);
  answer_ms = timeout_ms;
}

void take_terminal_answers() {
  if (answer_ms < 0) return;
  std::call_once(answers_taken, [] {
    read_answers(shared().terminal);
    terminal::give_back_cursor_as(shared().terminal.cursor_style, &shared().record.cursor_style);
  });
}

std::optional<std::string> device_attributes() {
  take_terminal_answers();
  const TerminalFacts& facts = shared().terminal;
  if (!facts.attributes_told) return std::nullopt;
  return std::string(facts.attributes, strnlen(facts.attributes, sizeof facts.attributes));
}

void terminal_take_waiting() {
  take_terminal_answers();
  // Bytes the terminal holds came after the session last looked: they may have waited since.
  const uint32_t since = shared().terminal_read;
  for (int reads = 0; reads < kMaxFlushReads && read_into_decoder(0) > 0; ++reads) {
  }
  push_all(since);
  if (key_time() - since > kStaleKeyMs) decoder.clear();  // a sequence begun that long ago
}

}  // namespace pc::machine
