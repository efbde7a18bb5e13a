#pragma once
// The parts of the host of a real run: standard input as the session's key script, and
// the child programs.

#ifndef KELVORA_PLATFORM_INTERNALS
#error "a header of the platform's own: include pc.h, or link platform_internals (tests, bench, fuzz)"
#endif

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

#include "host.h"
#include "host_descriptor.h"

namespace pc::posix {

// The programs of a session share standard input. From a pipe each reads one byte at a
// time, so as not to take the next program's; from a file, blocks at the session's offset
// in the shared segment, which moves with every byte taken (a program killed meanwhile
// has taken no more than it used).
class ScriptInput {
 public:
  std::optional<char> read_byte();

 private:
  std::string block_;  // of the key script, from block_start_
  uint64_t block_start_ = 0;
};

// Standard input is left where the session's script stands, as byte reads would leave it.
void input_at_script();
// A program of another make that read the script as a file moved standard input on:
// the session goes on after what it took (one of the suite's leaves it at the offset).
void input_taken_up();

// The child programs of a real run (see Host::run_child and Host::prepare_child).
class Children {
 public:
  ChildEnd run(const std::string& program, const std::string& argument);
  void prepare(const std::string& program, const std::string& argument);
  const std::string& failure() const { return failure_; }
  // The child that ended its program is reaped: before the next one starts, or, without
  // waiting (WNOHANG), when a key is read (so that it is not left over as a zombie
  // meanwhile).
  void reap_ended(int options = 0);

 private:
  // A child started: the program it runs, its process, the report pipe's reading end, and,
  // while it is held, the socket that lets it go.
  struct Started {
    std::string program, argument, file;
    pid_t pid = -1;
    UniqueFd report, hold;
  };

  std::optional<Started> start(const std::string& program, const std::string& argument, bool held);
  void drop_prepared();
  ChildEnd finish(Started& child);
  ChildEnd not_started(std::string why);

  std::string failure_;
  pid_t ended_child_ = 0;  // ended its program but not reaped yet
  std::optional<Started> prepared_;
};

}  // namespace pc::posix
