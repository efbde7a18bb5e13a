#pragma once
// The host: everything the emulated PC takes from the real machine it runs on. The POSIX
// host serves a real run; a test or fuzz target puts a MemoryHost in its place (UsingHost)
// and drives the DOS and BIOS calls in-process.

#ifndef KELVORA_PLATFORM_INTERNALS
#error "a header of the platform's own: include pc.h, or link platform_internals (tests, bench, fuzz)"
#endif

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "pc.h"

namespace pc {

enum class ChildEnd { not_started, ended, killed };  // killed: by a signal

// What a write does with a device or a FIFO at a file's name: refuses it (the suite's own
// files), or writes straight to it (a file the user named for a screen, such as /dev/stderr).
enum class Devices { refuse, write_through };

// What a read of a whole file found: its bytes, or why there are none.
struct FileRead {
  enum class Refusal { none, cannot_open, folder, device, fifo, other_kind, too_big };
  std::optional<std::string> bytes;
  Refusal refusal = Refusal::none;
  int error = 0;           // cannot_open: errno
  std::uintmax_t size = 0;  // too_big: the file's size (0: not known)
};

class Host {
 public:
  virtual ~Host() = default;

  // Standard input and output: a terminal, or a key script and whatever takes the output.
  virtual bool input_is_terminal() = 0;
  virtual bool output_is_terminal() = 0;
  // The next byte of standard input (nullopt at its end), taken one at a time, so that a
  // child program reads on where its parent stopped.
  virtual std::optional<char> read_input_byte() = 0;
  // Waits up to timeout_ms (-1: for ever) for bytes from the terminal and reads what is
  // there; 0 on timeout or when a resize or a SIGCONT ended the wait.
  virtual std::size_t read_terminal(std::span<uint8_t> buffer, int timeout_ms) = 0;
  virtual void write_terminal(std::string_view bytes) = 0;
  // Error-stream text for whoever reads standard error, unless that is the terminal the
  // screen is drawn on (the screen shows the text there).
  virtual void write_error(std::string_view text) = 0;

  // Files: the whole of a regular file of at most `limit` bytes (anything else is refused,
  // and why is told), and a file replaced atomically (false: the old one stays).
  // A symbolic link to a regular file stays and the file it points to is replaced; a file
  // the user may not write, a dangling or looping link, a socket or a directory is
  // refused, and so is a device or a FIFO unless `devices` lets the bytes go straight to it.
  virtual FileRead read_file(const char* path, std::size_t limit) = 0;
  // The last `most` bytes of a regular file (all of a shorter one), as they stand.
  virtual std::optional<std::string> read_file_end(const char* path, std::size_t most) = 0;
  virtual bool replace_file(const char* path, std::string_view bytes, Devices devices,
                            Durability durability = Durability::lasting) = 0;
  // Removes new copies of the files that a killed write left beside them (none that a
  // running write holds).
  virtual void remove_stale_copies(std::span<const char* const> paths) = 0;
  // Whether a file, directory or anything else of that name is there.
  virtual bool file_exists(const char* path) = 0;
  // Whether anything stands at the name, a link that leads nowhere too.
  virtual bool name_taken(const char* path) = 0;
  // Whether both names reach one file that is there.
  virtual bool same_file(const char* a, const char* b) = 0;
  // Folders (see pc.h): how each failed, an empty code when it did not.
  virtual bool is_folder(const char* path) = 0;
  virtual std::error_code make_folders(const char* path) = 0;
  virtual std::error_code rename_name(const char* from, const char* to) = 0;
  virtual std::error_code remove_name(const char* path) = 0;
  virtual std::error_code remove_tree(const char* path) = 0;
  virtual std::error_code list_folder(const char* path) = 0;
  virtual std::error_code enter_folder(const char* path) = 0;
  // Adds the bytes at the end of a regular file (made when missing) in one write, so that
  // a reader never sees part of them; false when not all of them went.
  virtual bool append_file(const char* path, std::string_view bytes) = 0;

  // The environment: a variable's value, nullopt when it is not set.
  virtual std::optional<std::string> environment_variable(const char* name) = 0;

  // The clock: seconds of the calendar, and a pause that a signal may cut short (it
  // returns what is left then).
  virtual long time_seconds() = 0;
  virtual std::chrono::nanoseconds sleep(std::chrono::nanoseconds duration) = 0;
  // A clock that only goes forward and is the same for every program of the machine: how
  // long a key has waited.
  virtual std::chrono::milliseconds steady_time() = 0;

  // Starts a program of the suite by its name (no path) with its argument (none when
  // empty) in this session, and waits for its end.
  virtual ChildEnd run_child(const std::string& program, const std::string& argument) = 0;
  // Starts it ahead, held before its session begins, for the next run_child of the same
  // program and argument to let go; any other run_child, or this program's end, ends it
  // without its having done anything. A host that cannot start ahead ignores it.
  virtual void prepare_child(const std::string& program, const std::string& argument) {
    (void)program;
    (void)argument;
  }
  // Why the last run_child did not start its program, in a line for the user.
  virtual std::string child_failure() = 0;

  // Stops every program of the session, as a suspend typed at the terminal does; returns
  // once they are continued. A host without a terminal does nothing.
  virtual void suspend_session() {}

  // Ends this program with the status.
  [[noreturn]] void exit(int code);

 private:
  // Must not return: it ends the process, or (in memory) throws.
  virtual void end_process(int code) = 0;
};

Host& host();

// Puts a host in place while it lives (for tests); the one before comes back after.
class UsingHost {
 public:
  explicit UsingHost(Host& host);
  ~UsingHost();
  UsingHost(const UsingHost&) = delete;
  UsingHost& operator=(const UsingHost&) = delete;

 private:
  Host* previous_;
};

}  // namespace pc
