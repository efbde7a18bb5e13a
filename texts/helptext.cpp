#include "helptext.h"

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

// The rest of a section past its pages, for the trace: the first line dropped, and its end.
void traceRest(TextReader& in, const std::string& wanted, HelpTrace& trace) {
  char line[kReadLimit + 1];
  while (in.line(line, kReadLimit) > 0) {
    if (beginsWith(line, wanted)) {
      trace.closing = in.lineNumber();
      return;
    }
    if (!trace.firstDropped) trace.firstDropped = in.lineNumber();
  }
}

}  // namespace

HelpPages loadSection(std::string_view file, std::string_view key, HelpTrace* trace) {
  HelpPages pages;
  pages.lastPage = 0;
  std::string wanted(key.substr(0, kKeyLength));
  TextReader in(file);
  char line[kReadLimit + 1];
  auto readLine = [&] { return in.line(line, kReadLimit) > 0; };
  do {
    if (!readLine()) return pages;
  } while (!beginsWith(line, wanted));
  if (trace) trace->opening = in.lineNumber();
  for (int lines = 0; readLine();) {
    if (beginsWith(line, wanted)) {
      if (trace) trace->closing = in.lineNumber();
      break;
    }
    append(pages.text[pages.lastPage], line);
    if (trace && std::strlen(line) > kHelpLineCut && (trace->runOn.empty() || trace->runOn.back() != in.lineNumber()))
      trace->runOn.push_back(in.lineNumber());
    if (++lines % kHelpPageLines == 0 && ++pages.lastPage == kHelpPages) {
      pages.lastPage = kHelpPages - 1;
      if (trace) traceRest(in, wanted, *trace);
      break;
    }
  }
  return pages;
}
