/*
 * Copies a fixed list of files from a sample folder into a new problem folder, checking every
 * source and target name before anything is created.
 */
#include "newfolder.h"

#include "pc.h"

namespace fs = std::filesystem;

const std::vector<std::string> kProblemFolderFiles{"kelvalt.dat", "kelvattr.dat", "ruslat.dat", "help.dat"};

fs::path sampleFolder() { return fs::path(pc::program_directory()) / ".." / "share" / "kelvora"; }

std::string makeProblemFolder(const fs::path& sample, const fs::path& dir) {
  std::error_code error;
  for (const auto& name : kProblemFolderFiles)
    if (!fs::is_regular_file(sample / name, error))
      return "the sample has no " + name + " (looked in " + sample.lexically_normal().string() + ")";
  // symlink_status does not follow links, so even a dangling link counts as a name already taken.
  for (const auto& name : kProblemFolderFiles)
    if (fs::exists(fs::symlink_status(dir / name, error)))
      return (dir / name).string() + " is there already; nothing was replaced";
  if (fs::create_directories(dir, error); error) return "cannot make " + dir.string() + ": " + error.message();
  for (const auto& name : kProblemFolderFiles) {
    fs::copy_file(sample / name, dir / name, error);
    if (error) return "cannot write " + (dir / name).string() + ": " + error.message();
    // copy_file carries the sample's permissions over, so a read-only sample would otherwise give
    // copies the owner cannot edit.
    fs::permissions(dir / name, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
  }
  return "";
}
