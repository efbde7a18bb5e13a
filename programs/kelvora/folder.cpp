#include "folder.h"

#include <array>
#include <string>
#include <vector>

#include "pc.h"

namespace {

// The problem's two files first.
constexpr std::array<const char*, 4> kFiles{"kelvalt.dat", "kelvattr.dat", "ruslat.dat", "help.dat"};

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i)
    text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  return text;
}

}  // namespace

std::string noProblemHere() {
  if (pc::file_exists(kFiles[0]) || pc::file_exists(kFiles[1])) return "";
  std::vector<std::string> missing;
  for (const char* file : kFiles)
    if (!pc::file_exists(file)) missing.emplace_back(file);
  return "no problem in this folder: " + listed(missing) +
         " are missing. kelvcheck --new DIR makes a folder DIR with the sample problem to start from";
}
