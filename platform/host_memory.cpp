// The host in memory, for tests and fuzz targets.

#include "host_memory.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace pc {

std::optional<char> MemoryHost::read_input_byte() {
  if (input_read >= input.size()) return std::nullopt;
  return input[input_read++];
}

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
  files[path] += bytes;
  return true;
}

std::optional<std::string> MemoryHost::environment_variable(const char* name) {
  auto variable = environment.find(name);
  if (variable == environment.end()) return std::nullopt;
  return variable->second;
}

long MemoryHost::time_seconds() {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(clock).count());
}

std::chrono::nanoseconds MemoryHost::sleep(std::chrono::nanoseconds duration) {
  clock += duration;
  return {};
}

ChildEnd MemoryHost::run_child(const std::string& program, const std::string& argument) {
  children.push_back({program, argument});
  return on_child(children.back());
}

}  // namespace pc
