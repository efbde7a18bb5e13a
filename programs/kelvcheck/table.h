#pragma once
// The problem as one table a spreadsheet reads and writes (CSV in UTF-8): the first row names
// the criteria, a row "Criterion description" and rows "Scale 1" to "Scale 5" describe them,
// and every other row is an alternative with its name, its description and a value a
// criterion. Read into the two problem files, and written back from them.

#include <string>
#include <string_view>
#include <vector>

#include "check.h"

// The labels of the criteria's rows, in the first column.
constexpr const char* kCriterionDescriptionLabel = "Criterion description";
constexpr const char* kScaleLabel = "Scale";  // "Scale 1" is the best value
// The largest table read.
constexpr std::size_t kMaxTableBytes = 1u << 20;

struct TableRead {
  std::vector<Finding> slips;  // what is wrong, at its line and column; nothing is made then
  std::vector<Finding> notes;  // characters written in a plain form
  // kelvattr.dat and kelvalt.dat in code page 866 with '\n' line ends (when no slips).
  std::string criteriaText;
  std::string alternativesText;
};

// The table's bytes (as read in text mode) under the name the messages give it.
TableRead readTable(std::string_view bytes, const std::string& file);

// The first `criteria` criteria and `alternatives` alternatives of the problem's tables as a
// table, comma-separated, in UTF-8 with '\n' line ends; readTable gives the files back.
std::string tableOf(int criteria, int alternatives);
