#pragma once
// The files of a problem folder, as the programs find them in the current folder.

#include <array>

constexpr const char* kAlternativesFile = "kelvalt.dat";  // the master set
constexpr const char* kCriteriaFile = "kelvattr.dat";
constexpr const char* kMenuFile = "ruslat.dat";
constexpr const char* kHelpFile = "help.dat";

// All of them, the problem's two files first.
constexpr std::array<const char*, 4> kProblemFolderFiles{kAlternativesFile, kCriteriaFile, kMenuFile, kHelpFile};
