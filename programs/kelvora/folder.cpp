#include "folder.h"

#include <string>

#include "pc.h"
#include "problemfolder.h"

std::string noProblemHere() {
  if (pc::file_exists(kAlternativesFile) || pc::file_exists(kCriteriaFile)) return "";
  std::string missing;
  for (const char* file : kProblemFolderFiles)
    if (!pc::file_exists(file)) missing += std::string(missing.empty() ? "" : ", ") + file;
  return "no problem in this folder\n  missing: " + missing +
         "\n  kelvcheck --new DIR makes a folder DIR with the sample problem to start from";
}
