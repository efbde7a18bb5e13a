#include "folder.h"

#include <array>
#include <string>

#include "pc.h"

namespace {

// The problem's two files first.
constexpr std::array<const char*, 4> kFiles{"kelvalt.dat", "kelvattr.dat", "ruslat.dat", "help.dat"};

}  // namespace

std::string noProblemHere() {
  if (pc::file_exists(kFiles[0]) || pc::file_exists(kFiles[1])) return "";
  std::string missing;
  for (const char* file : kFiles)
    if (!pc::file_exists(file)) missing += std::string(missing.empty() ? "" : ", ") + file;
  return "no problem in this folder\n  missing: " + missing +
         "\n  kelvcheck --new DIR makes a folder DIR with the sample problem to start from";
}
