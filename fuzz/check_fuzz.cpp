// Fuzz target: any bytes as the four files of a problem folder give findings that name a
// file of the folder and say what to mend, cut into lines within their width.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "check.h"
#include "sandbox.h"

namespace {

void checkFinding(const Finding& finding) {
  const std::string& f = finding.file;
  if (f != "kelvalt.dat" && f != "kelvattr.dat" && f != "ruslat.dat" && f != "help.dat") std::abort();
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
  for (const char* name : {"kelvalt.dat", "kelvattr.dat", "ruslat.dat", "help.dat"}) fuzzing::writeFile(name, data, size);
  const CheckResult result = checkProblem();
  for (const Finding& finding : result.findings) checkFinding(finding);
  return 0;
}
