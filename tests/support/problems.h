#pragma once
// Small problems the stage session tests share (in memory with '\n' line ends; kt::dos
// writes them as the programs read them).

#include <string>
#include <vector>

namespace kt {

// Four criteria of three verbal values each: rent, space, commute, quiet.
constexpr const char* kFourCriteria =
    "Monthly rent\n\nRent\n\ncheap\nfair\ndear\n\n"
    "Living area\n\nSpace\n\nlarge\nmedium\nsmall\n\n"
    "Way to work\n\nCommute\n\nshort\nmedium\nlong\n\n"
    "Noise at night\n\nQuiet\n\nquiet\nsome noise\nnoisy\n";

// Four alternatives on the four criteria.
constexpr const char* kFourFlats =
    "Flat near the station\n\nAlpha\n\n1 2 3 1\n\n"
    "Loft by the river\n\nBeta\n\n2 1 1 2\n\n"
    "Villa on the hill\n\nGamma\n\n1 1 1 1\n\n"
    "Room over the garage\n\nDelta\n\n3 3 3 3\n\n";

struct Problem {
  const char* name;
  std::string criteria;      // kelvattr.dat
  std::string alternatives;  // kelvalt.dat
};

// The well-formed problems of the tests: those above, the largest the programs take (ten
// criteria, ten alternatives), and the most each record may hold.
inline std::vector<Problem> testProblems() {
  std::string tenCriteria, tenAlternatives;
  for (int c = 1; c <= 10; ++c)
    tenCriteria += (c > 1 ? "\n" : "") + std::string("About ") + std::to_string(c) + "\n\nC" + std::to_string(c) +
                   "\n\ngood\nbad\n";
  for (int a = 1; a <= 10; ++a) {
    std::string grades;
    for (int c = 0; c < 10; ++c) grades += std::string(c ? " " : "") + std::to_string((a + c) % 2 + 1);
    tenAlternatives += "The flat called Alt" + std::to_string(a) + "\n\nAlt" + std::to_string(a) + "\n\n" + grades + "\n\n";
  }
  // Six criteria: with fewer, the ranking screen shows one line of a description.
  const std::string fullest =
      "Line one of four, told at length\nline two\nline three\n  and \"four\", with, commas; too\n\n"
      "Fullest\n\n1 2 3 4 5 1\n\n";
  std::string fiveScales;
  for (int c = 1; c <= 6; ++c)
    fiveScales += (c > 1 ? "\n" : "") + std::string("A criterion\nof two lines\n\nK") + std::to_string(c) +
                  "\n\nbest of all  \nsecond\nthird\nfourth\n" + (c > 1 ? "fifth\n" : "fifth, \"worst\"\n");
  return {{"four criteria, four flats", kFourCriteria, kFourFlats},
          {"ten by ten", tenCriteria, tenAlternatives},
          {"the fullest records", fiveScales, fullest}};
}

}  // namespace kt
