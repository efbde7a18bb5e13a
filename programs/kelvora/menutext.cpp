#include "menutext.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "pc.h"

namespace {

constexpr std::size_t kKeySize = 5;
constexpr std::size_t kLineLimit = 78;  // characters of a menu text before its line end

}  // namespace

int readMenuText(const char* key, char* text) {
  auto file = pc::read_text_file("ruslat.dat");
  if (!file) return kMenuTextMissing;
  std::string_view rest = *file;
  const std::string_view want(key, strnlen(key, kKeySize));
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (line.size() >= kKeySize && line.substr(0, kKeySize) == want && !rest.empty()) {
      const std::string_view next = rest.substr(0, std::min(rest.find('\n'), kLineLimit));
      std::replace_copy(next.begin(), next.end(), text, '\0', ' ');  // a NUL is a blank, as in every reader
      text[next.size()] = '\0';
      return kMenuTextFound;
    }
  }
  return kMenuTextMissing;
}
