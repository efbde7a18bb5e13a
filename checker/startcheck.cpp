#include "startcheck.h"

#include <string>

#include "check.h"
#include "keyread.h"
#include "win.h"

namespace {

constexpr int kFrameTop = 3, kFrameLeft = 4, kFrameBottom = 21, kFrameRight = 76;
constexpr int kRows = kFrameBottom - kFrameTop - 1;
constexpr int kTextWidth = kFrameRight - kFrameLeft - 3;  // a blank column on either side

}  // namespace

void showProblemsAtStart(const CheckResult& result) {
  if (result.findings.empty()) return;
  const int window = win_open(kFrameTop, kFrameLeft, kFrameBottom, kFrameRight, 15, 4, 2);
  win_title(window, " The problem files need mending ");
  win_color(15, 4);
  const std::size_t count = result.findings.size();
  win_printf_at(window, 1, 2, "%zu %s in this folder's files%s", count, count == 1 ? "problem" : "problems",
                count == 1 ? ":" : "; the first:");
  int row = 3;
  for (const Finding& finding : result.findings) {
    const auto lines = findingLines(finding, kTextWidth);
    if (row + static_cast<int>(lines.size()) > kRows - 1) break;
    for (const std::string& line : lines) win_puts_at(window, row++, 2, line.c_str());
    ++row;
  }
  win_color(14, 4);
  win_puts_at(window, kRows, 2, "kelvcheck tells them all. Press a key to go on.");
  read_key();
  win_close(window);
}
