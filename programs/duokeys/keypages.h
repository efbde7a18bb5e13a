#pragma once
// The four help pages of the word processor's keys, in code page 866: 24 lines of 80
// characters each, shown on rows 1 to 24 under the title on row 0.

#include <array>
#include <string>

constexpr int kHelpPages = 4;
constexpr int kPageLines = 24;
constexpr int kLineWidth = 80;

using HelpPage = std::array<std::string, kPageLines>;

const std::string& helpTitle();
// Page 1 to 4.
const HelpPage& helpPage(int number);
// Writes the title and page 1 to 4 on the whole screen.
void showPage(int number);
