// Text from a file or from the user made safe to print: no byte of it can start a control
// sequence on a terminal, whatever the file holds.

#include <cstdio>

#include "machine_utf8.h"
#include "pc.h"

namespace pc {

namespace {

void escape_bytes(std::string& out, std::string_view bytes) {
  for (char c : bytes) {
    char escape[5];
    std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<uint8_t>(c));
    out += escape;
  }
}

}  // namespace

std::string printable(std::string_view text, Tabs tabs) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const Utf8Character character = read_utf8(text);
    const std::string_view bytes = text.substr(0, character.length);
    const char32_t code = character.code_point;
    const bool control = code < 0x20 || (code >= 0x7F && code <= 0x9F);
    const bool kept = code == '\n' || (code == '\t' && tabs == Tabs::keep);
    if (character.status != Utf8Character::whole || (control && !kept)) escape_bytes(out, bytes);
    else out += bytes;
    text.remove_prefix(character.length);
  }
  return out;
}

}  // namespace pc
