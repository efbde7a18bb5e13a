#pragma once
// A host in memory for tests and fuzz targets: standard input and the terminal are
// strings, files a map, the clock moves only when the program sleeps, children are only
// noted, and exit throws MemoryHost::Exit.
//
//   pc::MemoryHost host;
//   pc::UsingHost use(host);
//   pc::reset_machine(pc::Adapter::vga);
//   pc::machine::set_key_source(pc::machine::KeySource::script);
//   host.input = "\"ab\" Enter";
//   ... pc::bios_read_key() ...; EXPECT_THROW(..., pc::MemoryHost::Exit)

#ifndef KELVORA_PLATFORM_INTERNALS
#error "a header of the platform's own: include pc.h, or link platform_internals (tests, bench, fuzz)"
#endif

#include <functional>
#include <map>
#include <set>
#include <vector>

#include "host.h"

namespace pc {

class MemoryHost final : public Host {
 public:
  struct Exit {
    int code;
  };
  struct Child {
    std::string program, argument;
  };

  std::string input;  // standard input (a key script); input_read bytes of it are taken
  std::size_t input_read = 0;
  std::string terminal_input;  // what the terminal sends; taken from the front
  std::string terminal_output;
  std::string errors;
  std::map<std::string, std::string> files;
  std::map<std::string, std::string> environment;
  std::set<std::string> folders;  // names only: entering one changes nothing
  bool files_writable = true;
  std::map<std::string, Durability> durability;  // how each file was last written
  std::chrono::nanoseconds clock{};  // since the epoch
  std::vector<Child> children;
  // What a child does in this session before it ends (for example, changes the screen).
  std::function<ChildEnd(const Child&)> on_child = [](const Child&) { return ChildEnd::ended; };

  bool input_is_terminal() override { return false; }
  bool output_is_terminal() override { return false; }
  std::optional<char> read_input_byte() override;
  std::size_t read_terminal(std::span<uint8_t> buffer, int timeout_ms) override;
  void write_terminal(std::string_view bytes) override { terminal_output += bytes; }
  void write_error(std::string_view text) override { errors += text; }
  FileRead read_file(const char* path, std::size_t limit) override;
  std::optional<std::string> read_file_end(const char* path, std::size_t most) override;
  bool replace_file(const char* path, std::string_view bytes, Devices devices, Durability durability) override;
  void remove_stale_copies(std::span<const char* const>) override {}
  bool file_exists(const char* path) override { return files.count(path) > 0 || folders.count(path) > 0; }
  bool name_taken(const char* path) override { return file_exists(path); }
  std::optional<std::string> environment_variable(const char* name) override;
  bool same_file(const char* a, const char* b) override { return std::string_view(a) == b && file_exists(a); }
  bool append_file(const char* path, std::string_view bytes) override;
  bool is_folder(const char* path) override { return folders.count(path) > 0; }
  std::error_code make_folders(const char* path) override;
  std::error_code rename_name(const char* from, const char* to) override;
  std::error_code remove_name(const char* path) override;
  std::error_code remove_tree(const char* path) override;
  std::error_code list_folder(const char* path) override { return enter_folder(path); }
  std::error_code enter_folder(const char* path) override;
  long time_seconds() override;
  std::chrono::nanoseconds sleep(std::chrono::nanoseconds duration) override;
  std::chrono::milliseconds steady_time() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(clock);
  }
  ChildEnd run_child(const std::string& program, const std::string& argument) override;
  std::string child_failure() override { return children.empty() ? "" : children.back().program + ": not started"; }

 private:
  void end_process(int code) override { throw Exit{code}; }
};

}  // namespace pc
