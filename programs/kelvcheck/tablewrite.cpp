/*
 * Builds one comma-separated text: a heading row, a row of criterion descriptions, a row per scale
 * value, then a row per alternative. Stored text loses its line end, becomes UTF-8 and is quoted
 * where needed. The first two columns are the row's label and description, so criterion j stands
 * in column j + 2, counting from 0.
 */
#include "table.h"

#include <algorithm>
#include <string_view>

#include "pc.h"
#include "problem.h"

namespace {

// A stored line without its line end, in UTF-8.
std::string utf8Line(const char* line) {
  std::string_view s = line;
  if (!s.empty() && s.back() == '\n') s.remove_suffix(1);
  return pc::utf8_of_cp866(s);
}

// Inside a quoted cell each quote is doubled: a "b" becomes "a ""b""".
std::string field(const std::string& text) {
  const bool quote = text.find_first_of(",;\t\"\n\r") != std::string::npos || (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quote) return text;
  std::string out = "\"";
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

template <std::size_t N>
std::string linesField(const char (&lines)[N][kLineSize]) {
  std::string text;
  for (const auto& line : lines) {
    // The first blank line ends the description, and lines after it are left out.
    if (line[0] == '\0' || std::string_view(line) == "\n") break;
    text += (text.empty() ? "" : "\n") + utf8Line(line);
  }
  return field(text);
}

// The value as its words (a scale's values differ), or as the digit the grade line holds.
std::string valueField(const Criterion& c, int grade) {
  // On a scale of 3, grade 2 gives the second value's words, 7 gives the digit 7 and 12 an empty
  // cell.
  if (grade >= 1 && grade <= scaleSize(c)) return field(utf8Line(scaleText(c, grade)));
  return grade >= 0 && grade <= 9 ? std::to_string(grade) : std::string();
}

}  // namespace

std::string tableOf(int m, int n) {
  std::string out = "Alternative,Description";
  for (int j = 0; j < m; ++j) out += "," + field(utf8Line(criteria[j].name));
  out += std::string("\n") + kCriterionDescriptionLabel + ",";
  for (int j = 0; j < m; ++j) out += "," + linesField(criteria[j].description);
  int values = 0;
  for (int j = 0; j < m; ++j) values = std::max(values, scaleSize(criteria[j]));
  for (int v = 1; v <= values; ++v) {
    out += "\n" + std::string(kScaleLabel) + " " + std::to_string(v) + ",";
    for (int j = 0; j < m; ++j) out += "," + field(utf8Line(scaleText(criteria[j], v)));
  }
  for (int i = 0; i < n; ++i) {
    out += "\n" + field(utf8Line(alternatives[i].name)) + "," + linesField(alternatives[i].description);
    for (int j = 0; j < m; ++j) out += "," + valueField(criteria[j], gradeOf(alternatives[i], j));
  }
  return out + "\n";
}
