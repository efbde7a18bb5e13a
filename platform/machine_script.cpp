// Key scripts: the keys of a scripted run, read from standard input one byte at a time, so
// a child program goes on where its parent stopped.

#include <charconv>
#include <string>

#include "host.h"
#include "machine.h"
#include "machine_keys.h"
#include "machine_script_reader.h"

namespace pc::machine {

namespace {

constexpr int kMaxSleepMs = 600000;
static_assert(ScriptReader::kMaxToken <= kTypeAheadSize, "a quoted text's keys fit in the type-ahead");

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
    throw ScriptError("@sleep needs milliseconds from 0 to " + std::to_string(kMaxSleepMs) + ", not " + value);
  delay_ms(ms);
}

// Runs the script's next tokens until a key waits; false at the end of the script.
bool run_tokens(ScriptReader& script) {
  while (shared().key_count == 0) {
    auto token = script.next_token();
    if (!token) return false;
    if (*token == "@screen") {
      std::string path = script.argument_of(*token);
      if (!write_screen_file(path.c_str())) throw ScriptError("cannot write the screen to " + path);
    } else if (*token == "@sleep") {
      sleep_for(script.argument_of(*token));
    } else if (*token == "NumLock") {
      set_num_lock(!num_lock());
    } else {
      auto keys = script_token_keys(*token, num_lock());
      if (!keys) throw ScriptError(no_key_words(*token));
      uint8_t shift = with_locks(token->front() == '"' ? 0 : shift_state_bits(prefix_modifiers(*token)));
      for (BiosKey key : *keys) ring_push({key, shift, key_time()});
    }
  }
  return true;
}

}  // namespace

bool replaying() { return shared().replay_pos < shared().replay_size; }

bool replay_fill() {
  ScriptReader script([]() -> std::optional<char> {
    Shared& s = shared();
    if (s.replay_pos >= s.replay_size) return std::nullopt;
    return s.replay[s.replay_pos++];
  });
  try {
    return run_tokens(script);
  } catch (const ScriptError& error) {
    script_error("in the script resumed: " + std::string(error.what()));
  }
}

bool script_fill() {
  ScriptReader script([] { return host().read_input_byte(); });
  try {
    if (!run_tokens(script)) keys_ended();
  } catch (const ScriptError& error) {
    script_error(error.what());
  }
  return true;
}

}  // namespace pc::machine

namespace pc {

namespace {

// Words for one line of a message: a line end quoted from the script is shown too.
std::string one_line(const std::string& words) {
  std::string out = printable(words, Tabs::escape);
  for (std::size_t at; (at = out.find('\n')) != std::string::npos;) out.replace(at, 1, "\\x0a");
  return out;
}

}  // namespace

std::string replay_refusal(std::string_view script) {
  std::size_t at = 0;
  ScriptReader reader([&]() -> std::optional<char> {
    if (at == script.size()) return std::nullopt;
    return script[at++];
  });
  try {
    for (auto token = reader.next_token(); token; token = reader.next_token()) {
      std::string why;
      if (*token == "@screen") why = "@screen writes a file";
      else if (*token == "@sleep") why = "@sleep holds the keyboard";
      else if (*token != "NumLock" && !script_token_keys(*token)) why = no_key_words(*token);
      else continue;
      if (token->front() == '@') why += ", and a script to resume plays keys only";
      return one_line("line " + std::to_string(reader.line()) + ": " + why);
    }
  } catch (const ScriptError& error) {
    return one_line("line " + std::to_string(reader.line()) + ": " + error.what());
  }
  return {};
}

}  // namespace pc
