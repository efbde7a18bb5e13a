#include "menutext.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "pc.h"

namespace {

constexpr std::size_t kKeySize = 5;

}  // namespace

int readMenuText(const char* key, char* text, int* textLine) {
  if (textLine) *textLine = 0;
  auto file = pc::read_text_file("ruslat.dat");
  return file ? findMenuText(*file, key, text, textLine) : kMenuTextMissing;
}

int findMenuText(std::string_view file, const char* key, char* text, int* textLine) {
  if (textLine) *textLine = 0;
  std::string_view rest = file;
  const std::string_view want(key, strnlen(key, kKeySize));
  for (int number = 1; !rest.empty(); ++number) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (line.size() >= kKeySize && line.substr(0, kKeySize) == want && !rest.empty()) {
      const std::string_view next = rest.substr(0, std::min(rest.find('\n'), std::size_t{kMenuTextMost}));
      std::replace_copy(next.begin(), next.end(), text, '\0', ' ');  // a NUL is a blank, as in every reader
      text[next.size()] = '\0';
      if (textLine) *textLine = number + 1;
      return kMenuTextFound;
    }
  }
  return kMenuTextMissing;
}
