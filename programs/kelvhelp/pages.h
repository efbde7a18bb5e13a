#pragma once
// One section of help.dat, cut into the pages the help viewer shows.

#include <string_view>

constexpr int kHelpPages = 5;
constexpr int kHelpPageSize = 400;
constexpr int kHelpPageLines = 7;
constexpr int kHelpLineCut = 55;  // characters of a text line kept, its line end included

struct HelpPages {
  char text[kHelpPages][kHelpPageSize + 1] = {};
  // The number of the last page, from 0: 0 when the key is not found, -1 without a file.
  int lastPage = -1;
};

// The section of the key (its first five characters) in the text of help.dat.
HelpPages loadSection(std::string_view file, std::string_view key);
