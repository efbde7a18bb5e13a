// The host in memory, for tests and fuzz targets.

#include "host_memory.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace pc {

// Plays the host out of plain containers: files and folders are kept apart by their full names,
// compared as text, and changes to them are refused while `files_writable` is false. Nothing here
// really waits; a terminal read that finds no input and a sleep move `clock` on instead, and
// time_seconds() reads that same clock. Children are recorded and answered by `on_child`.
std::optional<char> MemoryHost::read_input_byte() {
  if (input_read >= input.size()) return std::nullopt;
  return input[input_read++];
}

// What does not fit stays for the next call: with 10 bytes waiting and room for 4, 4 are handed
// out and 6 remain. Without input the whole timeout passes at once on the clock.
std::size_t MemoryHost::read_terminal(std::span<uint8_t> buffer, int timeout_ms) {
  if (terminal_input.empty()) {
    if (timeout_ms > 0) clock += std::chrono::milliseconds(timeout_ms);
    return 0;
  }
  std::size_t n = std::min(buffer.size(), terminal_input.size());
  std::memcpy(buffer.data(), terminal_input.data(), n);
  terminal_input.erase(0, n);
  return n;
}

// A file of exactly `limit` bytes is still read; a longer one gives its size and no bytes.
FileRead MemoryHost::read_file(const char* path, std::size_t limit) {
  FileRead read;
  auto file = files.find(path);
  if (file == files.end()) {
    read.refusal = FileRead::Refusal::cannot_open;
    read.error = ENOENT;
  } else if (file->second.size() > limit) {
    read.refusal = FileRead::Refusal::too_big;
    read.size = file->second.size();
  } else {
    read.bytes = file->second;
  }
  return read;
}

std::optional<std::string> MemoryHost::read_file_end(const char* path, std::size_t most) {
  auto file = files.find(path);
  if (file == files.end()) return std::nullopt;
  // The start cannot fall before the file's: with `most` 4, 10 bytes are read from 6 on, and a
  // file of 3 comes whole.
  return file->second.substr(file->second.size() - std::min(most, file->second.size()));
}

bool MemoryHost::replace_file(const char* path, std::string_view bytes, Devices, Durability kept) {
  if (!files_writable || !*path) return false;
  files[path] = std::string(bytes);
  durability[path] = kept;
  return true;
}

bool MemoryHost::append_file(const char* path, std::string_view bytes) {
  if (!files_writable || !*path) return false;
  // A missing file is made empty by the lookup, then appended to.
  files[path] += bytes;
  return true;
}

std::optional<std::string> MemoryHost::environment_variable(const char* name) {
  auto variable = environment.find(name);
  if (variable == environment.end()) return std::nullopt;
  return variable->second;
}

namespace {

// The slash must follow the folder's name: "a/b/c" is inside "a/b", but "a/bc" and "a/b" itself
// are not.
bool inside(const std::string& name, const std::string& folder) {
  return name.size() > folder.size() && name.compare(0, folder.size(), folder) == 0 && name[folder.size()] == '/';
}

std::error_code failure(std::errc why) { return std::make_error_code(why); }

// The names inside `folder` (keys of a map or a set), renamed into `to`.
template <class Names, class Name>
void move_inside(Names& names, const std::string& folder, const std::string& to, Name name_of) {
  // Renamed entries wait here until the loop ends; put back at once, they could be met again when
  // `to` lies inside `folder`.
  Names moved;
  for (auto at = names.begin(); at != names.end();) {
    if (!inside(name_of(*at), folder)) {
      ++at;
      continue;
    }
    // The iterator steps on before its node is taken out, which would leave it invalid.
    auto node = names.extract(at++);
    // A map's node has a key, a set's only a value. The rest keeps its slash: "a/x" moved from "a"
    // to "b" is "b" + "/x".
    if constexpr (requires { node.key(); }) node.key() = to + node.key().substr(folder.size());
    else node.value() = to + node.value().substr(folder.size());
    moved.insert(std::move(node));
  }
  names.merge(moved);
}

}  // namespace

std::error_code MemoryHost::make_folders(const char* path) {
  if (!files_writable) return failure(std::errc::permission_denied);
  const std::string name = path;
  // Searching from 1 skips a leading slash, so "/a/b" makes "/a", then "/a/b"; the last turn finds
  // no slash and takes the whole name. Folders made before a file stands in the way stay.
  for (std::size_t slash = name.find('/', 1);; slash = name.find('/', slash + 1)) {
    const std::string folder = name.substr(0, slash);
    if (files.count(folder)) return failure(std::errc::not_a_directory);
    folders.insert(folder);
    if (slash == std::string::npos) return {};
  }
}

// A folder takes what is in it along.
std::error_code MemoryHost::rename_name(const char* from, const char* to) {
  if (!files_writable) return failure(std::errc::permission_denied);
  if (auto file = files.extract(from)) {
    file.key() = to;
    // A file already named `to` is replaced.
    files.insert_or_assign(file.key(), std::move(file.mapped()));
    return {};
  }
  // Only a folder entered in `folders` can be renamed; files whose names lie below it do not make
  // it exist.
  if (!folders.erase(from)) return failure(std::errc::no_such_file_or_directory);
  folders.insert(to);
  move_inside(files, from, to, [](const auto& file) -> const std::string& { return file.first; });
  move_inside(folders, from, to, [](const std::string& folder) -> const std::string& { return folder; });
  return {};
}

// A file goes at once, a folder only when neither a folder nor a file is inside it.
std::error_code MemoryHost::remove_name(const char* path) {
  if (!files_writable) return failure(std::errc::permission_denied);
  if (files.erase(path)) return {};
  if (!folders.count(path)) return failure(std::errc::no_such_file_or_directory);
  const bool holds = std::any_of(folders.begin(), folders.end(), [&](const std::string& f) { return inside(f, path); }) ||
                     std::any_of(files.begin(), files.end(), [&](const auto& file) { return inside(file.first, path); });
  if (holds) return failure(std::errc::directory_not_empty);
  folders.erase(path);
  return {};
}

// Succeeds for a name that is not there, too.
std::error_code MemoryHost::remove_tree(const char* path) {
  if (!files_writable) return failure(std::errc::permission_denied);
  files.erase(path);
  folders.erase(path);
  std::erase_if(files, [&](const auto& file) { return inside(file.first, path); });
  std::erase_if(folders, [&](const std::string& folder) { return inside(folder, path); });
  return {};
}

// Only checks that the folder exists; later names are still looked up just as given.
std::error_code MemoryHost::enter_folder(const char* path) {
  return folders.count(path) ? std::error_code() : failure(std::errc::no_such_file_or_directory);
}

long MemoryHost::time_seconds() {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(clock).count());
}

std::chrono::nanoseconds MemoryHost::sleep(std::chrono::nanoseconds duration) {
  clock += duration;
  return {};
}

ChildEnd MemoryHost::run_child(const std::string& program, const std::string& argument) {
  // Recorded first, so that `on_child` is handed the entry kept in the list.
  children.push_back({program, argument});
  return on_child(children.back());
}

}  // namespace pc
