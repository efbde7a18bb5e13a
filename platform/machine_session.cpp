// The session: one shared segment for every program of a run, made by the first program
// (the leader) and mapped by the programs it starts.

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "host.h"
#include "host_descriptor.h"
#include "host_files.h"
#include "machine.h"

namespace pc {

namespace machine {

namespace {

Shared* segment = nullptr;
std::unique_ptr<Shared> private_segment;
KeySource source = KeySource::none;
int end_report = -1;

// KELVORA_DISPLAY: "mono" is a monochrome adapter; "cga6" a colour one that starts in
// graphics mode 6, as a PC left in graphics by the program before.
void power_on_from_environment() {
  const std::string display = environment_variable("KELVORA_DISPLAY").value_or("");
  // New shared memory, or a value-initialised private segment, is all zero already.
  power_on(display == "mono" ? Adapter::mono : Adapter::vga, Segment::zeroed);
  if (display == "cga6") {
    Regs r;
    r.al = 6;
    int10(r);
  }
}

Shared* map(int fd) {
  void* p = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  return p == MAP_FAILED ? nullptr : static_cast<Shared*>(p);
}

// The segment of the session this program was started in, if any.
Shared* inherited_segment() {
  const char* value = std::getenv(kSessionVariable);
  if (!value || !*value) return nullptr;
  char* end = nullptr;
  long fd = std::strtol(value, &end, 10);
  struct stat st;
  if (*end || fd < 0 || fd > 1 << 20 || fstat(static_cast<int>(fd), &st) != 0 || !S_ISREG(st.st_mode) ||
      st.st_size != static_cast<off_t>(sizeof(Shared)))
    return nullptr;
  Shared* s = map(static_cast<int>(fd));
  if (s && (s->magic != kMagic || s->version != kLayoutVersion || s->size != sizeof(Shared))) {
    munmap(s, sizeof(Shared));
    return nullptr;
  }
  if (s) session_fd_number = static_cast<int>(fd);
  return s;
}

// The last thing this program does: its parent may go on while the process is still being
// taken down. Output still buffered goes first.
void report_end() {
  std::fflush(nullptr);
  const char ended = 1;
  ssize_t ignored = write(end_report, &ended, 1);
  (void)ignored;
}

// A program started ahead waits here, before it has touched the session, until its
// parent lets it go; when the parent ends it instead, it ends having done nothing.
void wait_to_be_let_go(int hold) {
  struct stat st;
  if (fstat(hold, &st) != 0 || !S_ISSOCK(st.st_mode)) return;
  char go = 0;
  ssize_t n;
  while ((n = read(hold, &go, 1)) < 0 && errno == EINTR) {
  }
  if (n != 1) _exit(0);
  close(hold);
}

// The pipe and the hold our parent left for this program, if it is ours: a program of
// another make in between never takes them up, so its children find another parent's.
void take_up_from_parent(Shared& s) {
  if (s.end_report_parent == 0 || s.end_report_parent != getppid()) return;
  const int report = s.end_report_fd, hold = s.hold_fd;
  s.end_report_parent = 0;
  if (hold >= 0) wait_to_be_let_go(hold);
  struct stat st;
  if (fstat(report, &st) != 0 || !S_ISFIFO(st.st_mode)) return;
  fcntl(report, F_SETFD, FD_CLOEXEC);  // this program's own children get pipes of their own
  end_report = report;
  // Registered before the session's own exit handlers, so it runs after them.
  std::atexit(report_end);
}

// A new segment that children inherit (the descriptor is opened to them by run_child),
// with the header they check.
Shared* new_segment() {
  posix::ignore_file_size_signal();  // the segment too is a file, which a limit can refuse
  unsetenv(kSessionVariable);  // whatever it named is not this session
  UniqueFd fd(memfd_create("kelvora-session", MFD_CLOEXEC));
  if (!fd) return nullptr;
  Shared* s = ftruncate(fd.get(), sizeof(Shared)) == 0 ? map(fd.get()) : nullptr;
  if (!s) return nullptr;
  session_fd_number = fd.release();  // open for the whole session
  setenv(kSessionVariable, std::to_string(session_fd_number).c_str(), 1);
  s->magic = kMagic;
  s->version = kLayoutVersion;
  s->size = sizeof(Shared);
  return s;
}

// The session leader's segment, made before its session starts for a child started ahead.
Shared* made_ahead = nullptr;

void start_session() {
  posix::ignore_file_size_signal();
  source = host().input_is_terminal() ? KeySource::terminal : KeySource::script;
  if (!made_ahead && (segment = inherited_segment())) {
    take_up_from_parent(*segment);  // before this program reads what the session holds
    keep_in_range();
  } else {
    leader = true;
    segment = made_ahead ? made_ahead : new_segment();
    if (!segment) {
      // No shared memory: this program runs alone, its children start sessions of their own.
      private_segment = std::make_unique<Shared>();
      segment = private_segment.get();
    }
    power_on_from_environment();
  }
  start_terminal();
  // After the terminal's handlers, which do the same and more where they stand.
  posix::watch_ending_signals();
  std::atexit(end_program);
}

}  // namespace

int session_fd_number = -1;
bool leader = false;

Shared& shared() {
  if (!segment) start_session();
  return *segment;
}

bool session_started() { return segment != nullptr; }

Shared* segment_for_children() {
  if (!segment && !made_ahead) {
    const char* inherited = std::getenv(kSessionVariable);
    if (inherited && *inherited) shared();  // a child's session is there already: taken up as it is
    else made_ahead = new_segment();
  }
  return session_fd_number >= 0 ? (segment ? segment : made_ahead) : nullptr;
}

KeySource key_source() {
  shared();
  return source;
}

void set_key_source(KeySource keys) {
  shared();
  source = keys;
}

[[noreturn]] void keys_ended() {
  shared().script_end = 3;
  dos_write(kStderr, "key script ended\n");
  dos_exit(3);
}

[[noreturn]] void script_error(const std::string& message) {
  shared().script_end = 2;
  dos_write(kStderr, "key script: " + message + "\n");
  dos_exit(2);
}

}  // namespace machine

using namespace machine;

void reset_machine(Adapter adapter) {
  if (!private_segment) private_segment = std::make_unique<Shared>();
  segment = private_segment.get();
  source = KeySource::none;
  forget_terminal_bytes();  // no half-decoded terminal bytes from the machine before
  power_on(adapter);
}

[[noreturn]] void dos_exit(int code) { host().exit(code); }

}  // namespace pc
