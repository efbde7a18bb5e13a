// Writing files whole: the new content goes to a new file beside the old one and is renamed
// over it, so a reader finds the old content or the new, never a part. What stands at the
// name decides where the new file goes, or whether it is written at all.

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host_descriptor.h"
#include "host_files.h"
#include "terminal_caught_signals.h"

namespace pc::posix {

namespace {

constexpr std::size_t kTempSuffix = 6;  // the XXXXXX of mkstemp
constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

// The new file being written now, so that an ending signal removes it (unlink(2) is
// async-signal-safe; the name is copied before the flag is set).
char in_flight[PATH_MAX + 32];
volatile sig_atomic_t in_flight_set = 0;

void track(const std::string& temp) {
  if (temp.size() >= sizeof in_flight) return;
  std::memcpy(in_flight, temp.c_str(), temp.size() + 1);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  in_flight_set = 1;
}

void untrack() { in_flight_set = 0; }

// Makes the new file from the template and notes it, with the ending signals held
// meanwhile: one that came between the two would leave the file behind.
UniqueFd make_tracked(std::string& temp) {
  sigset_t ending, before;
  sigemptyset(&ending);
  for (int s : kEndingSignals) sigaddset(&ending, s);
  sigprocmask(SIG_BLOCK, &ending, &before);
  UniqueFd fd(mkstemp(temp.data()));
  if (fd) track(temp);
  sigprocmask(SIG_SETMASK, &before, nullptr);
  return fd;
}

void on_ending_signal(int signal_number) {
  remove_file_in_flight();
  ::signal(signal_number, SIG_DFL);
  raise(signal_number);
}

}  // namespace

void ignore_file_size_signal() {
  static bool ignored = false;
  if (ignored) return;
  ignored = true;
  ::signal(SIGXFSZ, SIG_IGN);
}

void watch_ending_signals() {
  static bool watching = false;
  if (watching) return;
  watching = true;
  ignore_file_size_signal();
  sigset_t all;
  sigfillset(&all);
  for (int s : kEndingSignals) {
    if (sigismember(&caught_signals(), s) == 1) continue;  // the terminal's handler does this too
    struct sigaction old{};
    if (sigaction(s, nullptr, &old) != 0 || old.sa_handler != SIG_DFL || (old.sa_flags & SA_SIGINFO)) continue;
    catch_signal(s, on_ending_signal, SA_RESETHAND, all);
  }
}

namespace {

std::string directory_of(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The new file's name before the random part: ".NAME.".
std::string temp_prefix(const std::string& path) { return "." + name_of(path) + "."; }

bool in_group(gid_t group) {
  if (group == getgid()) return true;
  int count = getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  count = getgroups(count, groups.data());
  for (int i = 0; i < count; ++i)
    if (groups[static_cast<std::size_t>(i)] == group) return true;
  return false;
}

// The file's own permission bits for the real user. Root passes access(2) on any file, so
// the bits are read here: a write-protected file is protected from everyone.
bool user_may_write(const struct stat& st) {
  if (st.st_uid == getuid()) return st.st_mode & S_IWUSR;
  if (in_group(st.st_gid)) return st.st_mode & S_IWGRP;
  return st.st_mode & S_IWOTH;
}

enum class Place { replace, direct, refuse };

struct Target {
  Place place = Place::refuse;
  std::string path;     // the name to replace or open
  struct stat old{};    // the file replaced (st_mode 0: none)
};

Target target_of(const char* path, Devices devices) {
  Target t;
  struct stat st;
  if (lstat(path, &st) != 0) {
    if (errno == ENOENT) t = {Place::replace, path, {}};
    return t;
  }
  std::string where = path;
  if (S_ISLNK(st.st_mode)) {
    // The file a link points to is replaced and the link stays; a dangling or looping link
    // names nothing to write.
    if (stat(path, &st) != 0) return t;
    if (S_ISREG(st.st_mode)) {
      char* real = realpath(path, nullptr);
      if (!real) return t;
      where = real;
      std::free(real);
    }
  }
  if (S_ISREG(st.st_mode)) {
    if (user_may_write(st)) t = {Place::replace, where, st};
  } else if (devices == Devices::write_through && (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))) {
    t = {Place::direct, path, {}};
  }
  return t;
}

// A device or a FIFO the user named: written as it stands. A FIFO nobody reads is refused,
// not waited for.
bool write_directly(const std::string& path, std::string_view bytes) {
  UniqueFd fd(open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  struct stat st;
  if (!fd || fstat(fd.get(), &st) != 0 || !(S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))) return false;
  return write_fully(fd.get(), bytes) && fd.close();
}

// Permissions for the new file: the old file's, or what a new file would get.
mode_t permissions_for(const Target& t) {
  if (S_ISREG(t.old.st_mode)) return t.old.st_mode & 07777;
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The old file's owner and group stay where the system allows it (root; a group of ours);
// otherwise the new file is ours.
void keep_owner(int fd, const Target& t) {
  if (!S_ISREG(t.old.st_mode) || fchown(fd, t.old.st_uid, t.old.st_gid) == 0) return;
  [[maybe_unused]] const int group_only = fchown(fd, static_cast<uid_t>(-1), t.old.st_gid);
}

void sync_directory(const std::string& dir) {
  UniqueFd fd(open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd) fsync(fd.get());
}

// `lasting`: on the disk before it takes the old file's place, and its name with it.
bool replace_whole(const Target& t, std::string_view bytes, bool lasting) {
  std::string temp = directory_of(t.path) + "/" + temp_prefix(t.path) + std::string(kTempSuffix, 'X');
  UniqueFd fd = make_tracked(temp);
  if (!fd) return false;
  flock(fd.get(), LOCK_EX);  // a file being written is not stale (remove_stale_copies)
  keep_owner(fd.get(), t);
  bool ok = write_fully(fd.get(), bytes) && fchmod(fd.get(), permissions_for(t)) == 0 && (!lasting || fsync(fd.get()) == 0);
  ok = fd.close() && ok;
  if (ok && rename(temp.c_str(), t.path.c_str()) == 0) {
    untrack();
    if (lasting) sync_directory(directory_of(t.path));
    return true;
  }
  unlink(temp.c_str());
  untrack();
  return false;
}

// Removes the new copies named by one of the prefixes, in one folder.
void remove_stale_in(const std::string& dir_name, const std::vector<std::string>& prefixes) {
  DIR* dir = opendir(dir_name.c_str());
  if (!dir) return;
  const int dir_fd = dirfd(dir);
  while (dirent* entry = readdir(dir)) {
    std::string_view found = entry->d_name;
    auto named = [&](const std::string& prefix) {
      return found.size() == prefix.size() + kTempSuffix && found.starts_with(prefix);
    };
    if (std::none_of(prefixes.begin(), prefixes.end(), named)) continue;
    UniqueFd fd(openat(dir_fd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st;
    // One that a writer still holds is in flight, not stale.
    if (fd && fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) && flock(fd.get(), LOCK_EX | LOCK_NB) == 0)
      unlinkat(dir_fd, entry->d_name, 0);
  }
  closedir(dir);
}

// A file that already begins with the new bytes, and has no other name, is cut after them
// instead of written again: the same result, reached atomically, and without the forced
// write-back some file systems start when a file is replaced by one with data.
bool cut_to_prefix(const Target& t, std::string_view bytes, bool lasting) {
  if (!S_ISREG(t.old.st_mode) || t.old.st_nlink != 1 || t.old.st_size < static_cast<off_t>(bytes.size())) return false;
  UniqueFd fd(open(t.path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat st;
  if (!fd || fstat(fd.get(), &st) != 0 || st.st_ino != t.old.st_ino || st.st_dev != t.old.st_dev) return false;
  std::string old(bytes.size(), '\0');
  if (pread(fd.get(), old.data(), old.size(), 0) != static_cast<ssize_t>(old.size()) || old != bytes) return false;
  if (st.st_size > static_cast<off_t>(bytes.size()) && ftruncate(fd.get(), static_cast<off_t>(bytes.size())) != 0)
    return false;
  if (lasting && fsync(fd.get()) != 0) return false;
  if (!fd.close()) return false;
  // Its name may not have reached the disk yet either (a file handed over before).
  if (lasting) sync_directory(directory_of(t.path));
  return true;
}

}  // namespace

void remove_file_in_flight() {
  if (in_flight_set) unlink(in_flight);
}

bool replace_file(const char* path, std::string_view bytes, Devices devices, Durability durability) {
  if (!path || !*path) return false;
  watch_ending_signals();
  Target t = target_of(path, devices);
  switch (t.place) {
    case Place::replace: {
      const bool lasting = durability == Durability::lasting;
      return cut_to_prefix(t, bytes, lasting) || replace_whole(t, bytes, lasting);
    }
    case Place::direct: return write_directly(t.path, bytes);
    case Place::refuse: return false;
  }
  return false;
}

void remove_stale_copies(std::span<const char* const> paths) {
  // One pass over each folder, for all the names in it.
  std::vector<std::string> done;
  for (const char* path : paths) {
    const std::string dir_name = directory_of(path);
    if (std::find(done.begin(), done.end(), dir_name) != done.end()) continue;
    done.push_back(dir_name);
    std::vector<std::string> prefixes;
    for (const char* other : paths)
      if (directory_of(other) == dir_name) prefixes.push_back(temp_prefix(other));
    remove_stale_in(dir_name, prefixes);
  }
}

}  // namespace pc::posix
