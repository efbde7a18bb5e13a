#pragma once
// Small problems the stage session tests share (in memory with '\n' line ends; kt::dos
// writes them as the programs read them).

namespace kt {

// Four criteria of three verbal values each: rent, space, commute, quiet.
constexpr const char* kFourCriteria =
    "Monthly rent\n\nRent\n\ncheap\nfair\ndear\n\n"
    "Living area\n\nSpace\n\nlarge\nmedium\nsmall\n\n"
    "Way to work\n\nCommute\n\nshort\nmedium\nlong\n\n"
    "Noise at night\n\nQuiet\n\nquiet\nsome noise\nnoisy\n";

}  // namespace kt
