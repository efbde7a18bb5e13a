// Key scripts: the keys of a scripted run, read from standard input one byte at a time, so
// a child program goes on where its parent stopped.

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <optional>
#include <string>

#include "keys.h"
#include "machine.h"

namespace pc::machine {

namespace {

constexpr std::size_t kMaxToken = kTypeAheadSize;
constexpr int kMaxSleepMs = 600000;

std::optional<char> next_byte() {
  char c;
  for (;;) {
    ssize_t n = read(STDIN_FILENO, &c, 1);
    if (n == 1) return c;
    if (n < 0 && errno == EINTR) continue;
    return std::nullopt;
  }
}

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

void skip_comment() {
  for (auto c = next_byte(); c && *c != '\n'; c = next_byte()) {
  }
}

// The next token as written (a quoted text with its quotes), or nullopt at the end.
std::optional<std::string> next_token() {
  std::optional<char> c;
  for (;;) {
    c = next_byte();
    if (!c) return std::nullopt;
    if (*c == '#') skip_comment();
    else if (!blank(*c)) break;
  }
  std::string token(1, *c);
  auto grow = [&](char b) {
    if (token.size() >= kMaxToken) script_error("token too long: " + token.substr(0, 20) + "...");
    token += b;
  };
  if (*c == '"') {
    for (bool escaped = false;;) {
      c = next_byte();
      if (!c) script_error("text not closed: " + token);
      grow(*c);
      if (escaped) escaped = false;
      else if (*c == '\\') escaped = true;
      else if (*c == '"') return token;
    }
  }
  for (;;) {
    c = next_byte();
    if (!c || blank(*c)) return token;
    if (*c == '#') {
      skip_comment();
      return token;
    }
    grow(*c);
  }
}

// A directive's argument; a quoted one loses its quotes and escapes.
std::string argument_of(const std::string& directive) {
  auto token = next_token();
  if (!token) script_error(directive + " without its argument");
  if (token->front() != '"') return *token;
  std::string text;
  for (std::size_t i = 1; i + 1 < token->size(); ++i) {
    if ((*token)[i] == '\\') ++i;
    text += (*token)[i];
  }
  return text;
}

// The modifiers a key name's prefixes give (S-, C-, A-), for the shift state.
uint8_t prefix_modifiers(std::string_view token) {
  uint8_t modifiers = 0;
  while (token.size() > 2 && token[1] == '-') {
    if (token[0] == 'S') modifiers |= kShift;
    else if (token[0] == 'C') modifiers |= kCtrl;
    else if (token[0] == 'A') modifiers |= kAlt;
    else break;
    token.remove_prefix(2);
  }
  return modifiers;
}

void sleep_for(const std::string& value) {
  int ms = -1;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), ms);
  if (error != std::errc() || end != value.data() + value.size() || ms < 0 || ms > kMaxSleepMs)
    script_error("@sleep needs milliseconds from 0 to " + std::to_string(kMaxSleepMs) + ", not " + value);
  delay_ms(ms);
}

}  // namespace

bool script_fill() {
  while (shared().key_count == 0) {
    auto token = next_token();
    if (!token) keys_ended();
    if (*token == "@screen") {
      std::string path = argument_of(*token);
      if (!write_screen_file(path.c_str())) script_error("cannot write the screen to " + path);
    } else if (*token == "@sleep") {
      sleep_for(argument_of(*token));
    } else {
      auto keys = script_token_keys(*token);
      if (!keys) script_error("unknown token " + *token);
      uint8_t shift = token->front() == '"' ? 0 : shift_state_bits(prefix_modifiers(*token));
      for (BiosKey key : *keys) ring_push({key, shift});
    }
  }
  return true;
}

}  // namespace pc::machine
