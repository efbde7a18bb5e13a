#include "menutext.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "pc.h"
#include "problemfolder.h"
#include "textread.h"

namespace {

constexpr std::size_t kKeySize = 5;

}  // namespace

int readMenuText(const char* key, char* text, int* textLine) {
  if (textLine) *textLine = 0;
  auto file = pc::read_text_file(kMenuFile);
  return file ? findMenuText(*file, key, text, textLine) : kMenuTextMissing;
}

int findMenuText(std::string_view file, const char* key, char* text, int* textLine) {
  if (textLine) *textLine = 0;
  const std::string_view want(key, strnlen(key, kKeySize));
  const auto lines = partsOf(file, '\n');
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i].size() < kKeySize || lines[i].substr(0, kKeySize) != want) continue;
    const std::string_view next = lines[i + 1].substr(0, kMenuTextMost);
    std::replace_copy(next.begin(), next.end(), text, '\0', ' ');  // a NUL is a blank, as in every reader
    text[next.size()] = '\0';
    if (textLine) *textLine = static_cast<int>(i) + 2;
    return kMenuTextFound;
  }
  return kMenuTextMissing;
}
