#pragma once
// A new problem folder made from the installed sample.

#include <filesystem>
#include <string>
#include <vector>

// The files of a problem folder: the problem, the menu texts and the help texts.
extern const std::vector<std::string> kProblemFolderFiles;

// The sample beside the programs: ../share/kelvora from the folder of this executable
// (the build tree has the same layout).
std::filesystem::path sampleFolder();

// Copies the sample's files into dir, made when missing. "" when done, else why not: a
// file of the same name there is never replaced.
std::string makeProblemFolder(const std::filesystem::path& sample, const std::filesystem::path& dir);
