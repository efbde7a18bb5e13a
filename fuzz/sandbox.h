#pragma once
// For the targets whose readers open files by fixed names: a fresh machine in memory, and
// an empty directory of their own that is the current directory only while an input is
// tried (the fuzzer's corpus and artifacts stay where it was started).

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "pc.h"
#include "pc_testing.h"

namespace fuzzing {

struct Directories {
  int home = -1;
  int sandbox = -1;
};

inline Directories& directories() {
  static Directories d;
  return d;
}

inline void makeSandbox() {
  std::string dir = (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + std::string("/kelvora-fuzz-XXXXXX");
  Directories& d = directories();
  if (!mkdtemp(dir.data()) || (d.home = open(".", O_RDONLY | O_DIRECTORY)) < 0 ||
      (d.sandbox = open(dir.c_str(), O_RDONLY | O_DIRECTORY)) < 0)
    std::abort();
  pc::reset_machine(pc::Adapter::vga);
}

// The sandbox is the current directory while this lives.
class Inside {
 public:
  Inside() { move(directories().sandbox); }
  ~Inside() { move(directories().home); }
  Inside(const Inside&) = delete;
  Inside& operator=(const Inside&) = delete;

 private:
  static void move(int to) {
    if (fchdir(to) != 0) std::abort();
  }
};

inline void writeFile(const char* name, const uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(name, "wb");
  if (!f || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0) std::abort();
}

}  // namespace fuzzing
