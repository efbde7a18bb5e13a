// Splitting a key script into tokens.

#include "machine_script_reader.h"

namespace pc {

namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

// Every byte passes through here, those of comments and quoted texts too, so the line count stays
// right.
std::optional<char> ScriptReader::next_byte() {
  const auto c = source_();
  if (c == '\n') ++line_ends_;
  return c;
}

void ScriptReader::skip_comment() {
  for (auto c = next_byte(); c && *c != '\n'; c = next_byte()) {
  }
}

std::optional<std::string> ScriptReader::next_token() {
  std::optional<char> c;
  for (;;) {
    c = next_byte();
    if (!c) return std::nullopt;
    if (*c == '#') skip_comment();
    else if (!blank(*c)) break;
  }
  // Fixed at the token's first byte, since a quoted text may run over several lines.
  token_line_ = line_ends_ + 1;
  std::string token(1, *c);
  auto grow = [&](char b) {
    if (token.size() >= kMaxToken) throw ScriptError("token too long: " + token.substr(0, 20) + "...");
    token += b;
  };
  // The token keeps its quotes and backslashes, and a # inside is text. An escaped quote does not
  // close it.
  if (*c == '"') {
    for (bool escaped = false;;) {
      c = next_byte();
      if (!c) throw ScriptError("text not closed: " + token);
      grow(*c);
      if (escaped) escaped = false;
      else if (*c == '\\') escaped = true;
      else if (*c == '"') return token;
    }
  }
  // The blank or comment that ends a bare token is consumed with it.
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

std::string ScriptReader::argument_of(const std::string& directive) {
  auto token = next_token();
  if (!token) throw ScriptError(directive + " without its argument");
  if (token->front() != '"') return *token;
  std::string text;
  // Drops the outer quotes and each escaping backslash: "a\"b" gives a"b.
  for (std::size_t i = 1; i + 1 < token->size(); ++i) {
    if ((*token)[i] == '\\') ++i;
    text += (*token)[i];
  }
  return text;
}

}  // namespace pc
