// Fuzz target: any bytes as the four files of a problem folder give findings that name a
// file of the folder and say what to mend, cut into lines within their width.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "check.h"
#include "problemfolder.h"
#include "sandbox.h"

namespace {

void checkFinding(const Finding& finding) {
  if (std::find(kProblemFolderFiles.begin(), kProblemFolderFiles.end(), finding.file) == kProblemFolderFiles.end())
    std::abort();
  if (finding.line < 0 || finding.what.empty() || finding.mend.empty()) std::abort();
  for (const std::string& line : findingLines(finding, 69))
    if (line.size() > 69) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::makeSandbox();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzing::Inside inside;
  // The same bytes in every file: each reader meets them in its own way.
  for (const char* name : kProblemFolderFiles) fuzzing::writeFile(name, data, size);
  const CheckResult result = checkProblem();
  for (const Finding& finding : result.findings) checkFinding(finding);
  return 0;
}
