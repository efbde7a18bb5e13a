#include "pages.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "textread.h"

namespace {

constexpr int kReadLimit = 79;
constexpr std::size_t kKeyLength = 5;

// Compared as C strings: a shorter key matches only a line that ends right after it.
bool beginsWith(const char* line, const std::string& key) { return std::strncmp(line, key.c_str(), kKeyLength) == 0; }

void append(char* page, const char* line) {
  std::size_t used = std::strlen(page);
  std::size_t take = std::min({std::strlen(line), std::size_t{kHelpLineCut}, kHelpPageSize - used});
  std::memcpy(page + used, line, take);
  page[used + take] = '\0';
}

}  // namespace

HelpPages loadSection(std::string_view file, std::string_view key) {
  HelpPages pages;
  pages.lastPage = 0;
  std::string wanted(key.substr(0, kKeyLength));
  TextReader in(file);
  char line[kReadLimit + 1];
  auto readLine = [&] { return in.line(line, kReadLimit) > 0; };
  do {
    if (!readLine()) return pages;
  } while (!beginsWith(line, wanted));
  for (int lines = 0; readLine() && !beginsWith(line, wanted);) {
    append(pages.text[pages.lastPage], line);
    if (++lines % kHelpPageLines == 0 && ++pages.lastPage == kHelpPages) {
      pages.lastPage = kHelpPages - 1;
      break;
    }
  }
  return pages;
}
