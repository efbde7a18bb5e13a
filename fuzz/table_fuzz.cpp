// Fuzz target: any bytes as a problem table give slips that say where, what and how to mend,
// or the two problem files; those files, read as the programs read them and written as a
// table again, give the same files back.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "problem.h"
#include "table.h"

namespace {

void checkFinding(const Finding& finding, bool slip) {
  if (finding.file != "t.csv" || finding.line < 0 || finding.column < 0 || finding.what.empty()) std::abort();
  if (slip && finding.mend.empty()) std::abort();
  if (slip)
    for (const std::string& line : findingLines(finding, 79))
      if (line.size() > 79 * 4) std::abort();  // UTF-8 from the table: up to four bytes a character
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const TableRead read = readTable(bytes, "t.csv");
  for (const Finding& slip : read.slips) checkFinding(slip, true);
  for (const Finding& note : read.notes) checkFinding(note, false);
  if (!read.slips.empty()) {
    if (!read.criteriaText.empty() || !read.alternativesText.empty()) std::abort();
    return 0;
  }
  const int m = readCriteriaText(read.criteriaText);
  const int n = readAlternativesText(read.alternativesText);
  if (m < 1 || m > kMaxCriteria || n < 1 || n > kMaxAlternatives) std::abort();
  const TableRead again = readTable(tableOf(m, n), "t.csv");
  if (!again.slips.empty() || again.criteriaText != read.criteriaText || again.alternativesText != read.alternativesText)
    std::abort();
  return 0;
}
