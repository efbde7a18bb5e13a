// The real terminal's signals: every ending signal restores it and says the line made
// ready for it, a stop (SIGTSTP) gives it back and SIGCONT sets it up again, a resize
// wakes a waiting read, and the child program the leader waits for follows along. The
// handlers run only async-signal-safe calls.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "host_descriptor.h"
#include "host_files.h"
#include "terminal.h"
#include "terminal_caught_signals.h"
#include "terminal_parts.h"

namespace pc::terminal {

namespace {

volatile sig_atomic_t resized = 0;
volatile sig_atomic_t continued = 0;
volatile sig_atomic_t running_child = 0;
std::atomic<ReadyLine*> line_to_say{nullptr};
UniqueFd wake_reader, wake_writer;
std::function<void()> continue_handler;

constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE};

void wake() {
  if (!wake_writer) return;
  char byte = 0;
  ssize_t ignored = write(wake_writer.get(), &byte, 1);
  (void)ignored;
}

void on_resize(int) {
  int saved_errno = errno;
  resized = 1;
  wake();
  errno = saved_errno;
}

// Ends the child with the signal (a stopped one too) and waits a moment for it, so that
// nothing it writes comes after the terminal is given back.
void end_child(int signal_number) {
  pid_t pid = running_child;
  if (pid <= 0 || !is_owner()) return;
  bool forwardable = signal_number == SIGTERM || signal_number == SIGHUP || signal_number == SIGINT ||
                     signal_number == SIGQUIT;
  kill(pid, forwardable ? signal_number : SIGTERM);
  kill(pid, SIGCONT);
  for (int i = 0; i < 100 && waitpid(pid, nullptr, WNOHANG) == 0; ++i) {
    timespec pause{0, 2'000'000};
    nanosleep(&pause, nullptr);
  }
}

uint8_t whole_copy(ReadyLine& line) { return std::atomic_ref(line.whole).load(std::memory_order_acquire) & 1; }

// Restore, say the line, then end the way the signal would have ended the program.
void on_ending_signal(int signal_number) {
  end_child(signal_number);
  posix::remove_file_in_flight();
  give_back();
  ReadyLine* line = line_to_say.exchange(nullptr);
  if (line && signal_number != SIGHUP && is_owner()) {
    const uint8_t copy = whole_copy(*line);
    write_raw(line->text[copy], std::min<std::size_t>(line->length[copy], kReadyLineSize));
  }
  ::signal(signal_number, SIG_DFL);
  raise(signal_number);
}

// The child program goes on after the terminal is set up again, and repaints all of it:
// the alternate screen comes back empty.
void resume_child() {
  if (running_child <= 0 || !is_owner()) return;
  kill(running_child, SIGCONT);
  kill(running_child, SIGWINCH);
}

void on_stop(int) {
  int saved_errno = errno;
  if (running_child > 0 && is_owner()) kill(running_child, SIGSTOP);  // it stops with us
  undo();
  ::signal(SIGTSTP, SIG_DFL);
  raise(SIGTSTP);  // stops here until continued
  sigset_t pending;
  sigpending(&pending);
  // Continued: the SIGCONT handler sets up. Not stopped at all (an orphaned process
  // group ignores the stop): carry on drawing.
  if (!modes_on() && !given_back() && !sigismember(&pending, SIGCONT) && foreground()) {
    set_up();
    continued = 1;
    wake();
    resume_child();
  }
  struct sigaction action{};
  action.sa_handler = on_stop;
  sigfillset(&action.sa_mask);
  sigdelset(&action.sa_mask, SIGTSTP);
  action.sa_flags = SA_RESTART | SA_NODEFER;
  sigaction(SIGTSTP, &action, nullptr);
  errno = saved_errno;
}

void on_continue_signal(int) {
  int saved_errno = errno;
  if (is_owner() && !given_back()) {
    // Continued in the background (bg): the shell in front keeps the terminal; the next
    // key read stops the program again, and fg sets it up.
    if (!foreground()) {
      undo();
      errno = saved_errno;
      return;
    }
    // Stopped without our handler (SIGSTOP) the modes stayed on; only the line discipline
    // may have been changed meanwhile, and sending the modes again would stack them.
    if (modes_on()) {
      raw_mode();
    } else {
      set_up();
    }
    continued = 1;
    wake();
    resume_child();
  }
  errno = saved_errno;
}

void handle(int signal_number, void (*handler)(int), int flags) {
  sigset_t mask;
  sigfillset(&mask);  // nothing interrupts a restore half done
  sigdelset(&mask, signal_number);
  posix::catch_signal(signal_number, handler, flags, mask);
}

}  // namespace

void handle_signals(std::function<void()> on_continue) {
  continue_handler = std::move(on_continue);
  for (int s : kEndingSignals) handle(s, on_ending_signal, SA_NODEFER | SA_RESETHAND);
  handle(SIGTSTP, on_stop, SA_RESTART | SA_NODEFER);
  handle(SIGCONT, on_continue_signal, SA_RESTART);
}

// Any program of the session reads keys, so any of them watches.
void watch_resizes() {
  if (wake_reader) return;
  if (!make_pipe(wake_reader, wake_writer, O_NONBLOCK)) return;
  handle(SIGWINCH, on_resize, SA_RESTART);
}

int wake_fd() { return wake_reader.get(); }

void empty_wake_pipe() {
  char sink[64];
  while (wake_reader && read(wake_reader.get(), sink, sizeof sink) > 0) {
  }
}

bool resize_pending() { return resized; }

bool take_continued() {
  if (!continued) return false;
  continued = 0;
  if (continue_handler) continue_handler();
  return true;
}

bool take_resized() {
  bool was = resized;
  resized = 0;
  return was;
}

void make_ready(ReadyLine& line, std::string_view text) {
  const uint8_t copy = whole_copy(line) ^ 1;
  const std::size_t length = std::min(text.size(), kReadyLineSize);
  std::memcpy(line.text[copy], text.data(), length);
  line.length[copy] = static_cast<uint16_t>(length);
  std::atomic_ref(line.whole).store(copy, std::memory_order_release);
}

std::string_view ready_text(ReadyLine& line) {
  const uint8_t copy = whole_copy(line);
  return {line.text[copy], std::min<std::size_t>(line.length[copy], kReadyLineSize)};
}

void say_after_ending_signal(ReadyLine* line) { line_to_say = line; }

void set_child(pid_t pid) { running_child = pid; }

void follow() { watch_resizes(); }

}  // namespace pc::terminal
