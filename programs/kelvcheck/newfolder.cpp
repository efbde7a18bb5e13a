#include "newfolder.h"

#include <algorithm>

#include "pc.h"

namespace fs = std::filesystem;

const std::vector<std::string> kProblemFolderFiles{"kelvalt.dat", "kelvattr.dat", "ruslat.dat", "help.dat"};

fs::path sampleFolder() { return fs::path(pc::program_directory()) / ".." / "share" / "kelvora"; }

namespace {

fs::path temporaryName(const fs::path& dir, const std::string& name) { return dir / ("." + name + ".new"); }

// The folders from dir up that are not there yet, the deepest first.
std::vector<fs::path> missingFolders(const fs::path& dir) {
  std::vector<fs::path> missing;
  std::error_code error;
  for (fs::path at = dir; !at.empty() && !fs::exists(fs::symlink_status(at, error)); at = at.parent_path()) {
    missing.push_back(at);
    if (at == at.parent_path()) break;
  }
  return missing;
}

// What a failed making leaves: nothing of its own.
void takeBack(const fs::path& dir, const std::vector<std::string>& names, const std::vector<fs::path>& madeFolders) {
  std::error_code error;
  for (const std::string& name : names) fs::remove(temporaryName(dir, name), error);
  for (const fs::path& folder : madeFolders) fs::remove(folder, error);  // only when empty
}

}  // namespace

std::string makeFilesWhole(const fs::path& dir, const std::vector<std::string>& names, const FileWriter& write,
                           const std::vector<std::string>& replaced) {
  std::error_code error;
  for (const auto& name : names)
    if (std::find(replaced.begin(), replaced.end(), name) == replaced.end() && fs::exists(fs::symlink_status(dir / name, error)))
      return pc::printable((dir / name).string()) + " is there already; nothing was replaced";
  const std::vector<fs::path> made = missingFolders(dir);
  if (fs::create_directories(dir, error); error) {
    takeBack(dir, {}, made);
    return "cannot make " + pc::printable(dir.string()) + ": " + error.message();
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    const fs::path temporary = temporaryName(dir, names[i]);
    fs::remove(temporary, error);  // left by a run killed before: a link there is not followed
    if (std::string failure = write(i, temporary); !failure.empty()) {
      takeBack(dir, names, made);
      return failure + "; nothing was made";
    }
  }
  for (const auto& name : names) {
    if (fs::rename(temporaryName(dir, name), dir / name, error); error) {
      for (const auto& placed : names) {
        if (placed == name) break;
        fs::rename(dir / placed, temporaryName(dir, placed), error);
      }
      takeBack(dir, names, made);
      return "cannot name " + pc::printable((dir / name).string()) + ": " + error.message() + "; nothing was made";
    }
  }
  return "";
}

std::string makeProblemFolder(const fs::path& sample, const fs::path& dir) {
  std::vector<std::string> texts;
  for (const auto& name : kProblemFolderFiles) {
    auto read = pc::read_text_file_checked((sample / name).c_str());
    if (!read.text) return "the sample cannot be copied: " + read.error;
    texts.push_back(std::move(*read.text));
  }
  return makeFilesWhole(dir, kProblemFolderFiles, [&](std::size_t i, const fs::path& to) -> std::string {
    if (pc::write_text_file(to.c_str(), texts[i])) return "";
    return "cannot write " + pc::printable((dir / kProblemFolderFiles[i]).string()) +
           " (is the disk full, or the folder not writable?)";
  });
}
