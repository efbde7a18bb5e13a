// The child programs of a real run: found beside this executable or on PATH, started
// with vfork and exec, held until they are run when started ahead, and waited for.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "host_parts.h"
#include "machine.h"
#include "terminal.h"
#include "terminal_caught_signals.h"

namespace pc::posix {

namespace {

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

// A child started ahead goes on (one that has ended already is waited for as one that
// ended at once).
void let_go(UniqueFd& hold) {
  const char go = 1;
  ssize_t ignored = send(hold.get(), &go, 1, MSG_NOSIGNAL);
  (void)ignored;
  hold.close();
}

enum class Heard { exec_failed, program_ended, process_gone };

// What the report pipe tells of the child: errno if exec failed (there by the time vfork
// returns), a byte once its program has ended (one of this suite's), or nothing before
// the process is gone. A program of another make keeps the pipe open, and so may what it
// leaves running, so the process itself is watched too; where it cannot be, its end is.
Heard await_child(int report, pid_t pid, int& error) {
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

// waitpid through interruptions.
pid_t wait_for(pid_t pid, int* status = nullptr, int options = 0) {
  pid_t got;
  while ((got = waitpid(pid, status, options)) < 0 && errno == EINTR) {
  }
  return got;
}

}  // namespace

ChildEnd Children::run(const std::string& program, const std::string& argument) {
  reap_ended();
  std::optional<Started> child;
  if (prepared_ && prepared_->program == program && prepared_->argument == argument) {
    child.swap(prepared_);
    machine::shared();  // the session it takes up is there in full before it goes on
    let_go(child->hold);
  } else {
    drop_prepared();
    child = start(program, argument, false);
    if (!child) return ChildEnd::not_started;
  }
  return finish(*child);
}

void Children::prepare(const std::string& program, const std::string& argument) {
  reap_ended();
  drop_prepared();
  prepared_ = start(program, argument, true);  // a failure is told when it is run
}

void Children::reap_ended(int options) {
  if (ended_child_ > 0 && wait_for(ended_child_, nullptr, options) != 0) ended_child_ = 0;
}

std::optional<Children::Started> Children::start(const std::string& program, const std::string& argument, bool held) {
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

// The child started ahead that was not run ends: it sees its hold closed before it has
// done anything, or a program of another make is asked to end.
void Children::drop_prepared() {
  if (!prepared_) return;
  prepared_->hold.close();
  kill(prepared_->pid, SIGTERM);
  wait_for(prepared_->pid);
  prepared_.reset();
}

ChildEnd Children::finish(Started& child) {
  terminal::set_child(child.pid);
  int error = 0;
  const Heard heard = await_child(child.report.get(), child.pid, error);
  int status = 0;
  if (heard == Heard::program_ended) {
    ended_child_ = child.pid;  // taken down meanwhile; reaped before the next one starts
  } else {
    wait_for(child.pid, &status);
    // Without a shared segment the child's status is all that says the key script ended
    // (3) or was bad (2): the parent ends with it, instead of starting stage after stage.
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
    if (machine::session_fd_number < 0 && (code == 2 || code == 3)) machine::shared().script_end = static_cast<uint8_t>(code);
  }
  terminal::set_child(0);
  input_taken_up();
  if (heard == Heard::exec_failed) return not_started(child.file + ": " + std::strerror(error));
  return WIFSIGNALED(status) ? ChildEnd::killed : ChildEnd::ended;
}

ChildEnd Children::not_started(std::string why) {
  failure_ = std::move(why);
  return ChildEnd::not_started;
}

}  // namespace pc::posix
