#include "newfolder.h"

#include <algorithm>

#include "pc.h"
#include "problemfolder.h"

namespace fs = std::filesystem;

fs::path sampleFolder() { return fs::path(pc::program_directory()) / ".." / "share" / "kelvora"; }

namespace {

fs::path temporaryName(const fs::path& dir, const std::string& name) { return dir / ("." + name + ".new"); }

// The folders from dir up that are not there yet, the deepest first.
std::vector<fs::path> missingFolders(const fs::path& dir) {
  std::vector<fs::path> missing;
  for (fs::path at = dir; !at.empty() && !pc::name_taken(at.c_str()); at = at.parent_path()) {
    missing.push_back(at);
    if (at == at.parent_path()) break;
  }
  return missing;
}

void removeEmpty(const std::vector<fs::path>& folders) {
  for (const fs::path& folder : folders) pc::remove_name(folder.c_str());  // only when empty
}

// Writes every file into the folder under its own name, or the first failure.
std::string writeAll(const std::vector<std::string>& names, const FileWriter& write,
                     const std::function<fs::path(const std::string&)>& at) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    pc::remove_name(at(names[i]).c_str());  // left by a run killed before: a link there is not followed
    if (std::string failure = write(i, at(names[i])); !failure.empty()) return failure;
  }
  return "";
}

// A new folder is made whole beside its place and renamed into it: one step, so that not
// even a kill leaves a part of it there.
std::string makeNewFolder(const fs::path& dir, const std::vector<std::string>& names, const FileWriter& write) {
  const fs::path parent = dir.has_parent_path() ? dir.parent_path() : fs::path(".");
  const fs::path temporary = temporaryName(parent, dir.filename().string());
  const std::vector<fs::path> made = missingFolders(parent);
  pc::remove_tree(temporary.c_str());  // left by a run killed before
  if (const std::error_code error = pc::make_folders(temporary.c_str())) {
    removeEmpty(made);
    return "cannot make " + pc::printable(dir.string()) + ": " + error.message();
  }
  std::string failure = writeAll(names, write, [&](const std::string& name) { return temporary / name; });
  if (const std::error_code error = failure.empty() ? pc::rename_name(temporary.c_str(), dir.c_str()) : std::error_code())
    failure = "cannot name " + pc::printable(dir.string()) + ": " + error.message();
  if (failure.empty()) return "";
  pc::remove_tree(temporary.c_str());
  removeEmpty(made);
  return failure + "; nothing was made";
}

// Into a folder that is there: each file beside its place, and all renamed at the end.
std::string addToFolder(const fs::path& dir, const std::vector<std::string>& names, const FileWriter& write) {
  std::string failure = writeAll(names, write, [&](const std::string& name) { return temporaryName(dir, name); });
  for (std::size_t i = 0; failure.empty() && i < names.size(); ++i)
    if (const std::error_code error = pc::rename_name(temporaryName(dir, names[i]).c_str(), (dir / names[i]).c_str())) {
      failure = "cannot name " + pc::printable((dir / names[i]).string()) + ": " + error.message();
      for (std::size_t placed = 0; placed < i; ++placed)
        pc::rename_name((dir / names[placed]).c_str(), temporaryName(dir, names[placed]).c_str());
    }
  if (failure.empty()) return "";
  for (const std::string& name : names) pc::remove_name(temporaryName(dir, name).c_str());
  return failure + "; nothing was made";
}

}  // namespace

std::string makeFilesWhole(const fs::path& given, const std::vector<std::string>& names, const FileWriter& write,
                           const std::vector<std::string>& replaced) {
  const fs::path dir = (given / "").parent_path();  // "mine/" is "mine"
  for (const auto& name : names)
    if (std::find(replaced.begin(), replaced.end(), name) == replaced.end() && pc::name_taken((dir / name).c_str()))
      return pc::printable((dir / name).string()) + " is there already; nothing was replaced";
  if (!pc::name_taken(dir.c_str())) return makeNewFolder(dir, names, write);
  if (!pc::is_folder(dir.c_str())) return pc::printable(dir.string()) + " is there already and is no folder";
  return addToFolder(dir, names, write);
}

std::string makeProblemFolder(const fs::path& sample, const fs::path& dir) {
  const std::vector<std::string> names(kProblemFolderFiles.begin(), kProblemFolderFiles.end());
  std::vector<std::string> texts;
  for (const std::string& name : names) {
    auto read = pc::read_text_file_checked((sample / name).c_str());
    if (!read.text) return "the sample cannot be copied: " + read.error;
    texts.push_back(std::move(*read.text));
  }
  return makeFilesWhole(dir, names, [&](std::size_t i, const fs::path& to) -> std::string {
    if (pc::write_text_file(to.c_str(), texts[i])) return "";
    return "cannot write " + pc::printable((dir / names[i]).string()) +
           " (is the disk full, or the folder not writable?)";
  });
}
