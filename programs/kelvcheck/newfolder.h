#pragma once
// A new problem folder made from the installed sample.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// The sample beside the programs: ../share/kelvora from the folder of this executable
// (the build tree has the same layout).
std::filesystem::path sampleFolder();

// Writes the file names[index] to the path it is given ("" when done, else why not).
using FileWriter = std::function<std::string(std::size_t index, const std::filesystem::path& to)>;
// Puts the named files into dir (made when missing) whole or not at all: each is written
// under a temporary name beside its own, and all are renamed once every one is there; on
// a failure the temporary files go, and so do the folders made for them. "" when done,
// else why not (safe to print): a file of one of the names there is never replaced, but
// for those named in `replaced`.
std::string makeFilesWhole(const std::filesystem::path& dir, const std::vector<std::string>& names,
                           const FileWriter& write, const std::vector<std::string>& replaced = {});

// Copies the sample's files into dir that way.
std::string makeProblemFolder(const std::filesystem::path& sample, const std::filesystem::path& dir);
