#pragma once
// For the targets whose readers open files by fixed names: a fresh machine on a host in
// memory, whose files are emptied for every input tried, so that no input touches the disk
// and none sees what the one before left.

#include <cstdint>
#include <string>

#include "host_memory.h"
#include "pc.h"
#include "pc_testing.h"

namespace fuzzing {

inline pc::MemoryHost& memoryHost() {
  static pc::MemoryHost host;
  return host;
}

inline void makeSandbox() {
  static pc::UsingHost use(memoryHost());  // for the whole run
  pc::reset_machine(pc::Adapter::vga);
}

// The files of one input: none at its start, none left after it.
class Inside {
 public:
  Inside() { clear(); }
  ~Inside() { clear(); }
  Inside(const Inside&) = delete;
  Inside& operator=(const Inside&) = delete;

 private:
  static void clear() {
    pc::MemoryHost& host = memoryHost();
    host.files.clear();
    host.durability.clear();
    host.errors.clear();
    host.terminal_output.clear();
  }
};

inline void writeFile(const char* name, const uint8_t* data, std::size_t size) {
  memoryHost().files[name] = std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzzing
