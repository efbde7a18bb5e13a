#pragma once
// The words of the checker's findings.

#include <algorithm>
#include <string>
#include <string_view>

inline bool blank(char c) { return c == ' ' || c == '\t'; }
inline bool blankOnly(std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), blank); }
// Without the blanks and line ends at its end.
inline std::string_view trimmedRight(std::string_view s) {
  while (!s.empty() && (blank(s.back()) || s.back() == '\n')) s.remove_suffix(1);
  return s;
}

// A text of code page 866 as a message shows it: quoted, and shortened when long.
std::string inQuotes(std::string_view text);

// "1 criterion", "3 criteria".
std::string plural(long long n, const char* one, const char* many);
