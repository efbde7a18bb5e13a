// Appending to a log: whole lines in one write, so a reader never sees half of one.

#include "host.h"
#include "pc.h"
#include "present.h"

namespace pc {

bool append_file(const char* path, std::string_view bytes) { return host().append_file(path, bytes); }

std::string utf8_of_cp866(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    auto code = static_cast<uint8_t>(c);
    if (code < 32 || code == 127) out += ' ';
    else out += glyph_utf8(code);
  }
  return out;
}

}  // namespace pc
