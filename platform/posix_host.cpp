// The host of a real run: POSIX descriptors, files, clock and processes.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "descriptor.h"
#include "host.h"
#include "machine.h"
#include "posix_files.h"
#include "terminal.h"

namespace pc {

namespace {

constexpr std::size_t kScriptBlock = 4096;

bool executable(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Beside this executable first (the suite is installed together), then on PATH.
std::optional<std::string> find_program(const std::string& name) {
  if (std::string dir = program_directory(); !dir.empty() && executable(dir + "/" + name)) return dir + "/" + name;
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (!rest.empty()) {
    auto colon = rest.find(':');
    std::string dir(rest.substr(0, colon));
    rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
    if (executable(candidate)) return candidate;
  }
  return std::nullopt;
}

// After vfork, in the child, which shares the parent's memory until it execs: system calls
// only. The child gets the session's segment, the report pipe and plain signal handling
// (no handler of the parent runs in it: they are reset while every signal is still
// blocked), then the program; on failure it reports errno through the pipe. It ends with
// its parent, so that no program of the session is left on a terminal given back.
[[noreturn]] void exec_child(const char* file, char* const argv[], int report, int hold) {
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (machine::session_fd_number >= 0) fcntl(machine::session_fd_number, F_SETFD, 0);
  fcntl(report, F_SETFD, 0);
  if (hold >= 0) fcntl(hold, F_SETFD, 0);
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  const sigset_t& caught = posix::caught_signals();
  for (int s = 1; s < NSIG; ++s)
    if (sigismember(&caught, s) == 1) sigaction(s, &plain, nullptr);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  execv(file, argv);
  int error = errno;
  ssize_t ignored = write(report, &error, sizeof error);
  (void)ignored;
  _exit(127);
}

// Standard error is the terminal the screen is drawn on, so error-stream text is seen there.
bool error_stream_shows_screen() {
  struct stat error, output;
  return isatty(STDERR_FILENO) && isatty(STDOUT_FILENO) && fstat(STDERR_FILENO, &error) == 0 &&
         fstat(STDOUT_FILENO, &output) == 0 && error.st_rdev == output.st_rdev;
}

class PosixHost final : public Host {
 public:
  bool input_is_terminal() override { return isatty(STDIN_FILENO); }
  // The whole process group, as the terminal itself would stop it: the leader's handler
  // gives the terminal back and stops its child with it.
  void suspend_session() override { kill(0, SIGTSTP); }
  bool output_is_terminal() override { return isatty(STDOUT_FILENO); }

  // The programs of a session share standard input. From a pipe each reads one byte at a
  // time, so as not to take the next program's; from a file, blocks at the session's offset
  // in the shared segment, which moves with every byte taken (a program killed meanwhile
  // has taken no more than it used).
  std::optional<char> read_input_byte() override {
    reap_ended_child(WNOHANG);
    machine::Shared& s = machine::shared();
    if (s.script_state == machine::kScriptNotLooked)
      s.script_state = input_is_a_file(s.script_offset) ? machine::kScriptInFile : machine::kScriptInStream;
    // However the program ends (a return from main too), standard input is left where it
    // stopped: without a shared segment that is all its parent learns of it.
    [[maybe_unused]] static const bool left_at_script =
        s.script_state == machine::kScriptInFile && std::atexit(input_at_script) == 0;
    if (s.script_state == machine::kScriptInStream) {
      char c;
      for (;;) {
        ssize_t n = read(STDIN_FILENO, &c, 1);
        if (n == 1) return c;
        if (n < 0 && errno == EINTR) continue;
        return std::nullopt;
      }
    }
    if (s.script_offset < block_start_ || s.script_offset - block_start_ >= block_.size()) {
      block_.resize(kScriptBlock);
      ssize_t n;
      while ((n = pread(STDIN_FILENO, block_.data(), block_.size(), static_cast<off_t>(s.script_offset))) < 0 &&
             errno == EINTR) {
      }
      block_.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
      block_start_ = s.script_offset;
      if (block_.empty()) return std::nullopt;
    }
    return block_[s.script_offset++ - block_start_];
  }

  std::size_t read_terminal(std::span<uint8_t> buffer, int timeout_ms) override {
    reap_ended_child(WNOHANG);
    return terminal::read_input(buffer, timeout_ms);
  }
  void write_terminal(std::string_view bytes) override { terminal::write_all(bytes); }

  void write_error(std::string_view text) override {
    if (!error_stream_shows_screen()) write_fully(STDERR_FILENO, text);
  }

  // What is not a regular file is told from its status before it is opened: opening a
  // device may act on it, and a FIFO would wait for a writer. Too big: refused rather than
  // cut, so that nothing is lost when it is written back.
  FileRead read_file(const char* path, std::size_t limit) override {
    FileRead read;
    struct stat st;
    if (stat(path, &st) != 0) return cannot_open(read);
    if (!S_ISREG(st.st_mode)) return refused(read, st);
    UniqueFd fd = open_regular(path, st);
    if (!fd) return S_ISREG(st.st_mode) ? cannot_open(read) : refused(read, st);  // changed meanwhile
    read.size = static_cast<std::uintmax_t>(st.st_size);
    if (read.size > limit) {
      read.refusal = FileRead::Refusal::too_big;
      return read;
    }
    errno = 0;
    read.bytes = read_rest(fd.get(), static_cast<std::size_t>(st.st_size), limit);
    if (!read.bytes && errno == EFBIG) read.refusal = FileRead::Refusal::too_big, read.size = 0;  // grew past it meanwhile
    else if (!read.bytes) cannot_open(read);
    return read;
  }

  std::optional<std::string> read_file_end(const char* path, std::size_t most) override {
    struct stat st;
    UniqueFd fd = open_regular(path, st);
    if (!fd) return std::nullopt;
    const auto size = static_cast<std::size_t>(st.st_size);
    if (size > most && lseek(fd.get(), static_cast<off_t>(size - most), SEEK_SET) < 0) return std::nullopt;
    auto bytes = read_rest(fd.get(), std::min(size, most), SIZE_MAX);
    if (bytes && bytes->size() > most) bytes->erase(0, bytes->size() - most);  // grown meanwhile
    return bytes;
  }

  bool replace_file(const char* path, std::string_view bytes, Devices devices, Durability durability) override {
    return posix::replace_file(path, bytes, devices, durability);
  }
  void remove_stale_copies(std::span<const char* const> paths) override { posix::remove_stale_copies(paths); }

  bool file_exists(const char* path) override {
    struct stat st;
    return stat(path, &st) == 0;
  }

  bool same_file(const char* a, const char* b) override {
    struct stat sa, sb;
    return stat(a, &sa) == 0 && stat(b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  }

  bool append_file(const char* path, std::string_view bytes) override {
    posix::ignore_file_size_signal();  // a full disk is told, not a reason to end
    // O_NONBLOCK: opening a FIFO put in the file's place must not wait for a reader.
    UniqueFd fd(open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644));
    if (!fd) return false;
    struct stat st;
    bool ok = fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode);
    ssize_t n = -1;
    while (ok && (n = write(fd.get(), bytes.data(), bytes.size())) < 0 && errno == EINTR) {
    }
    ok = ok && n == static_cast<ssize_t>(bytes.size());
    // A part written (the disk filled up) is cut off again: the file ends where it did,
    // with a whole line, and the next session's lines do not stick to half of one.
    if (n > 0 && !ok) {
      const off_t end = lseek(fd.get(), 0, SEEK_CUR);
      [[maybe_unused]] const int cut = end >= n ? ftruncate(fd.get(), end - n) : -1;
    }
    return fd.close() && ok;
  }

  long time_seconds() override { return static_cast<long>(std::time(nullptr)); }

  std::chrono::milliseconds steady_time() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
  }

  std::chrono::nanoseconds sleep(std::chrono::nanoseconds duration) override {
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(duration);
    timespec left{static_cast<time_t>(seconds.count()), static_cast<long>((duration - seconds).count())};
    if (nanosleep(&left, &left) == 0 || errno != EINTR) return {};
    return std::chrono::seconds(left.tv_sec) + std::chrono::nanoseconds(left.tv_nsec);
  }

  ChildEnd run_child(const std::string& program, const std::string& argument) override {
    reap_ended_child();
    std::optional<Started> child;
    if (prepared_ && prepared_->program == program && prepared_->argument == argument) {
      child.swap(prepared_);
      machine::shared();  // the session it takes up is there in full before it goes on
      let_go(*child);
    } else {
      drop_prepared();
      child = start(program, argument, false);
      if (!child) return ChildEnd::not_started;
    }
    return finish(*child);
  }

  void prepare_child(const std::string& program, const std::string& argument) override {
    reap_ended_child();
    drop_prepared();
    prepared_ = start(program, argument, true);  // a failure is told when it is run
  }

  std::string child_failure() override { return failure_; }

 private:
  void end_process(int code) override {
    input_at_script();
    std::exit(code);
  }

  // A child started: the program it runs, its process, the report pipe's reading end, and,
  // while it is held, the socket that lets it go.
  struct Started {
    std::string program, argument, file;
    pid_t pid = -1;
    UniqueFd report, hold;
  };

  std::optional<Started> start(const std::string& program, const std::string& argument, bool held) {
    auto file = find_program(program);
    if (!file) {
      not_started(program + ": not found beside " + program_invocation_short_name + " or on PATH");
      return std::nullopt;
    }
    machine::Shared* segment = held ? machine::segment_for_children() : &machine::shared();
    if (!segment) return std::nullopt;  // a child that cannot be held is started when it is run
    Started child;
    child.program = program;
    child.argument = argument;
    child.file = *file;
    UniqueFd report_writer, hold_reader;
    if (!make_pipe(child.report, report_writer) || (held && !make_socket_pair(child.hold, hold_reader))) {
      not_started(program + ": " + std::strerror(errno));
      return std::nullopt;
    }
    input_at_script();  // for a program that reads its input as a file
    segment->end_report_fd = report_writer.get();
    segment->hold_fd = held ? hold_reader.get() : -1;
    segment->end_report_parent = getpid();
    // vfork: the parent's memory is not copied for a child that only execs.
    std::string arg0 = file->substr(file->rfind('/') + 1), arg1 = argument;
    char* argv[] = {arg0.data(), arg1.empty() ? nullptr : arg1.data(), nullptr};
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &before);
    pid_t pid = vfork();
    if (pid == 0) exec_child(file->c_str(), argv, report_writer.get(), held ? hold_reader.get() : -1);
    const int fork_error = errno;
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (pid < 0) {
      not_started(program + ": " + std::strerror(fork_error));
      return std::nullopt;
    }
    child.pid = pid;
    return child;
  }

  // A child started ahead goes on (one that has ended already is waited for as one that
  // ended at once).
  static void let_go(Started& child) {
    const char go = 1;
    ssize_t ignored = send(child.hold.get(), &go, 1, MSG_NOSIGNAL);
    (void)ignored;
    child.hold.close();
  }

  // The child started ahead that was not run ends: it sees its hold closed before it has
  // done anything, or a program of another make is asked to end.
  void drop_prepared() {
    if (!prepared_) return;
    prepared_->hold.close();
    kill(prepared_->pid, SIGTERM);
    wait_for(prepared_->pid);
    prepared_.reset();
  }

  ChildEnd finish(Started& child) {
    terminal::set_child(child.pid);
    int error = 0;
    const Heard heard = await_child(child.report.get(), child.pid, error);
    int status = 0;
    if (heard == Heard::program_ended) {
      ended_child_ = child.pid;  // taken down meanwhile; reaped before the next one starts
    } else {
      wait_for(child.pid, &status);
    }
    terminal::set_child(0);
    input_taken_up();
    if (heard == Heard::exec_failed) return not_started(child.file + ": " + std::strerror(error));
    return WIFSIGNALED(status) ? ChildEnd::killed : ChildEnd::ended;
  }

  enum class Heard { exec_failed, program_ended, process_gone };

  // What the report pipe tells of the child: errno if exec failed (there by the time vfork
  // returns), a byte once its program has ended (one of this suite's), or nothing before
  // the process is gone. A program of another make keeps the pipe open, and so may what it
  // leaves running, so the process itself is watched too; where it cannot be, its end is.
  static Heard await_child(int report, pid_t pid, int& error) {
    UniqueFd process(static_cast<int>(syscall(SYS_pidfd_open, pid, 0)));  // glibc 2.36 declares it without C linkage
    pollfd watch[] = {{report, POLLIN, 0}, {process.get(), POLLIN, 0}};
    for (;;) {
      const int ready = poll(watch, process ? 2 : 1, process ? -1 : 0);
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0 || !watch[0].revents) return Heard::process_gone;
      const ssize_t n = read(report, &error, sizeof error);
      if (n < 0 && errno == EINTR) continue;
      if (n == sizeof error) return Heard::exec_failed;
      return n == 1 ? Heard::program_ended : Heard::process_gone;
    }
  }

  // The child that ended its program is reaped: before the next one starts, or, without
  // waiting, when a key is read (so that it is not left over as a zombie meanwhile).
  void reap_ended_child(int options = 0) {
    if (ended_child_ > 0 && wait_for(ended_child_, nullptr, options) != 0) ended_child_ = 0;
  }

  // waitpid through interruptions.
  static pid_t wait_for(pid_t pid, int* status = nullptr, int options = 0) {
    pid_t got;
    while ((got = waitpid(pid, status, options)) < 0 && errno == EINTR) {
    }
    return got;
  }

  ChildEnd not_started(std::string why) {
    failure_ = std::move(why);
    return ChildEnd::not_started;
  }

  static FileRead& cannot_open(FileRead& read) {
    read.refusal = FileRead::Refusal::cannot_open;
    read.error = errno;
    return read;
  }

  static FileRead& refused(FileRead& read, const struct stat& st) {
    using enum FileRead::Refusal;
    read.refusal = S_ISDIR(st.st_mode) ? folder : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? device
                   : S_ISFIFO(st.st_mode) ? fifo : other_kind;
    return read;
  }

  // A regular file opened for reading, and its status; not waiting for a writer: a pipe or
  // a device in a file's place is no text file.
  static UniqueFd open_regular(const char* path, struct stat& st) {
    UniqueFd fd(open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd && (fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))) fd.close();
    return fd;
  }

  // The file from its offset to its end, read straight into the text: sized at first as
  // `expected` with a byte to spare, so that the end is seen in the second read, and grown
  // if the file grew meanwhile; nullopt on an error or past `limit` bytes.
  static std::optional<std::string> read_rest(int fd, std::size_t expected, std::size_t limit) {
    std::string bytes(std::min(expected, limit) + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
      if (filled == bytes.size()) {
        if (filled > limit) {
          errno = EFBIG;
          return std::nullopt;
        }
        bytes.resize(std::min(2 * filled, limit) + 1);
      }
      ssize_t n = read(fd, bytes.data() + filled, bytes.size() - filled);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return std::nullopt;
      if (n == 0) break;
      filled += static_cast<std::size_t>(n);
    }
    bytes.resize(filled);
    return bytes;
  }

  // Standard input is left where the session's script stands, as byte reads would leave it.
  static void input_at_script() {
    if (machine::session_started() && machine::shared().script_state == machine::kScriptInFile)
      lseek(STDIN_FILENO, static_cast<off_t>(machine::shared().script_offset), SEEK_SET);
  }

  // A program of another make that read the script as a file moved standard input on:
  // the session goes on after what it took (one of the suite's leaves it at the offset).
  static void input_taken_up() {
    if (!machine::session_started() || machine::shared().script_state != machine::kScriptInFile) return;
    const off_t at = lseek(STDIN_FILENO, 0, SEEK_CUR);
    if (at > 0 && static_cast<uint64_t>(at) > machine::shared().script_offset)
      machine::shared().script_offset = static_cast<uint64_t>(at);
  }

  // Standard input is a regular file; `offset` is where it stands now.
  static bool input_is_a_file(uint64_t& offset) {
    struct stat st;
    if (fstat(STDIN_FILENO, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    const off_t at = lseek(STDIN_FILENO, 0, SEEK_CUR);
    if (at < 0) return false;
    offset = static_cast<uint64_t>(at);
    return true;
  }

  std::string failure_;
  pid_t ended_child_ = 0;  // ended its program but not reaped yet
  std::optional<Started> prepared_;
  std::string block_;  // of the key script, from block_start_
  uint64_t block_start_ = 0;
};

Host* current = nullptr;

}  // namespace

std::string program_directory() {
  char buffer[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  std::string path(buffer, static_cast<std::size_t>(n));
  return path.substr(0, path.rfind('/'));
}

void Host::exit(int code) {
  end_process(code);
  std::abort();  // unreachable: every host's end_process ends or throws
}

Host& host() {
  // Never destroyed: the exit handlers still use it after static objects are gone.
  static Host* posix = new PosixHost;
  return current ? *current : *posix;
}

UsingHost::UsingHost(Host& host) : previous_(current) { current = &host; }

UsingHost::~UsingHost() { current = previous_; }

}  // namespace pc
