#pragma once
// One section of help.dat, cut into the pages the help viewer shows.

#include <string_view>
#include <vector>

constexpr int kHelpPages = 5;
constexpr int kHelpPageSize = 400;
constexpr int kHelpPageLines = 7;
constexpr int kHelpLineCut = 55;  // characters of a text line kept, its line end included

struct HelpPages {
  char text[kHelpPages][kHelpPageSize + 1] = {};
  // The number of the last page, from 0: 0 when the key is not found, -1 without a file.
  int lastPage = -1;
};

// Where a section lies in help.dat and which of its lines do not show as written, for the
// checker. Lines are file lines from 1; 0 when there is none.
struct HelpTrace {
  int opening = 0;
  int closing = 0;
  int firstDropped = 0;       // the first text line past the pages
  std::vector<int> runOn;     // text lines too long to keep their line end
};

// The section of the key (its first five characters) in the text of help.dat.
HelpPages loadSection(std::string_view file, std::string_view key, HelpTrace* trace = nullptr);
