// The real terminal: modes set up at start and undone on every way out, signals, resizes
// and raw reads. Whatever a signal handler runs here is async-signal-safe: prebuilt bytes,
// write(2), poll(2) and tcsetattr(3).

#include "terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "keydecode.h"

namespace pc::terminal {

namespace {

constexpr int kDrainMs = 100;  // how long the exit waits for the terminal's last answers

volatile sig_atomic_t active = 0;  // the modes are on now
volatile sig_atomic_t resized = 0;
volatile sig_atomic_t continued = 0;
volatile sig_atomic_t finished = 0;  // given back for good: a continue sets nothing up again
volatile sig_atomic_t running_child = 0;
bool was_started = false;
pid_t owner = 0;  // a forked copy that never ran exec must not undo the leader's modes
termios saved{};
// The terminal whose modes are changed: standard input when keys come from it, standard
// output in a scripted demo (-1: none).
int tty_fd = -1;
int wake_pipe[2] = {-1, -1};
std::function<void()> continue_handler;

// Built at start, so that a signal handler only writes them.
char enter_bytes[128];
std::size_t enter_length = 0;
char leave_bytes[128];
std::size_t leave_length = 0;

constexpr std::string_view kCursorReport = "\x1b[6n";

constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE};

void copy_bytes(char* into, std::size_t capacity, std::size_t& length, std::string_view bytes) {
  length = std::min(bytes.size(), capacity);
  std::memcpy(into, bytes.data(), length);
}

bool write_raw(const char* bytes, std::size_t length) {
  while (length > 0) {
    ssize_t n = write(STDOUT_FILENO, bytes, length);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      pollfd out{STDOUT_FILENO, POLLOUT, 0};
      poll(&out, 1, 100);
      continue;
    }
    if (n <= 0) return false;
    bytes += n;
    length -= static_cast<std::size_t>(n);
  }
  return true;
}

void wake() {
  if (wake_pipe[1] < 0) return;
  char byte = 0;
  ssize_t ignored = write(wake_pipe[1], &byte, 1);
  (void)ignored;
}

long long now_ms() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Reads and drops what the terminal sends until the answer to a cursor report request
// arrives (it comes after every earlier answer) or the time is up. Standard input is the
// terminal here.
void drain_answers() {
  if (!write_raw(kCursorReport.data(), kCursorReport.size())) return;
  long long deadline = now_ms() + kDrainMs;
  bool escape = false;
  for (long long left = kDrainMs; left > 0; left = deadline - now_ms()) {
    pollfd in{STDIN_FILENO, POLLIN, 0};
    int ready = poll(&in, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return;
    char buffer[256];
    ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) return;
    for (ssize_t i = 0; i < n; ++i) {
      if (buffer[i] == '\x1b') escape = true;
      if (escape && buffer[i] == 'R') return;
    }
  }
}

bool keys_from_terminal() { return tty_fd == STDIN_FILENO; }

void raw_mode() {
  if (tty_fd < 0) return;
  if (!keys_from_terminal()) {
    // A demo reads its keys from the script: what is typed meanwhile must not be echoed
    // over the screen; Ctrl+C still ends it.
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL);
    tcsetattr(tty_fd, TCSANOW, &quiet);
    return;
  }
  termios raw = saved;
  cfmakeraw(&raw);
  // Reads never block: every read follows a poll, and one that finds the bytes gone (the
  // shell took them while we ran in the background) must come back to repaint.
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
}

void set_up() {
  raw_mode();
  write_raw(enter_bytes, enter_length);
  active = 1;
}

// The terminal serves this process group now (true when that cannot be told).
bool foreground() {
  pid_t group = tcgetpgrp(STDOUT_FILENO);
  return group < 0 || group == getpgrp();
}

void undo() {
  if (!active || getpid() != owner) return;
  active = 0;
  write_raw(leave_bytes, leave_length);
  if (tty_fd < 0) return;
  // In the background the terminal's answers, and what is typed, belong to the shell in
  // front; in a demo standard input is the script.
  if (!foreground() || !keys_from_terminal()) {
    tcsetattr(tty_fd, TCSANOW, &saved);
    return;
  }
  drain_answers();
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);  // also drops whatever came after the answer
}

void on_resize(int) {
  int saved_errno = errno;
  resized = 1;
  wake();
  errno = saved_errno;
}

void give_back() {
  finished = 1;
  undo();
}

// Ends the child with the signal (a stopped one too) and waits a moment for it, so that
// nothing it writes comes after the terminal is given back.
void end_child(int signal_number) {
  pid_t pid = running_child;
  if (pid <= 0 || getpid() != owner) return;
  bool forwardable = signal_number == SIGTERM || signal_number == SIGHUP || signal_number == SIGINT ||
                     signal_number == SIGQUIT;
  kill(pid, forwardable ? signal_number : SIGTERM);
  kill(pid, SIGCONT);
  for (int i = 0; i < 100 && waitpid(pid, nullptr, WNOHANG) == 0; ++i) {
    timespec pause{0, 2'000'000};
    nanosleep(&pause, nullptr);
  }
}

// Restore, then end the way the signal would have ended the program.
void on_ending_signal(int signal_number) {
  end_child(signal_number);
  give_back();
  ::signal(signal_number, SIG_DFL);
  raise(signal_number);
}

// The child program goes on after the terminal is set up again, and repaints all of it:
// the alternate screen comes back empty.
void resume_child() {
  if (running_child <= 0 || getpid() != owner) return;
  kill(running_child, SIGCONT);
  kill(running_child, SIGWINCH);
}

void on_stop(int) {
  int saved_errno = errno;
  if (running_child > 0 && getpid() == owner) kill(running_child, SIGSTOP);  // it stops with us
  undo();
  ::signal(SIGTSTP, SIG_DFL);
  raise(SIGTSTP);  // stops here until continued
  sigset_t pending;
  sigpending(&pending);
  // Continued: the continue handler sets up. Not stopped at all (an orphaned process
  // group ignores the stop): carry on drawing.
  if (!active && !finished && !sigismember(&pending, SIGCONT) && foreground()) {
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
  if (getpid() == owner && !finished) {
    // Continued in the background (bg): the shell in front keeps the terminal; the next
    // key read stops the program again, and fg sets it up.
    if (!foreground()) {
      undo();
      errno = saved_errno;
      return;
    }
    // Stopped without our handler (SIGSTOP) the modes stayed on; only the line discipline
    // may have been changed meanwhile, and sending the modes again would stack them.
    if (active) {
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
  struct sigaction action{};
  action.sa_handler = handler;
  sigfillset(&action.sa_mask);  // nothing interrupts a restore half done
  sigdelset(&action.sa_mask, signal_number);
  action.sa_flags = flags;
  sigaction(signal_number, &action, nullptr);
}

// The self-pipe that wakes a waiting read on a resize; any program of the session reads keys.
void watch_resizes() {
  if (wake_pipe[0] >= 0) return;
  if (pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    wake_pipe[0] = wake_pipe[1] = -1;
    return;
  }
  handle(SIGWINCH, on_resize, SA_RESTART);
}

void give_back_at_exit() { give_back(); }

void empty_wake_pipe() {
  char sink[64];
  while (wake_pipe[0] >= 0 && read(wake_pipe[0], sink, sizeof sink) > 0) {
  }
}

}  // namespace

bool take_continued() {
  if (!continued) return false;
  continued = 0;
  if (continue_handler) continue_handler();
  return true;
}

void start(std::function<void()> on_continue) {
  if (was_started) return;
  was_started = true;
  owner = getpid();
  continue_handler = std::move(on_continue);
  for (int fd : {STDIN_FILENO, STDOUT_FILENO})
    if (isatty(fd) && tcgetattr(fd, &saved) == 0) {
      tty_fd = fd;
      break;
    }
  copy_bytes(enter_bytes, sizeof enter_bytes, enter_length, "\x1b[?1049h" + std::string(keyboard_modes_on()));
  // Leave a frame cut short by a signal first, then undo the modes in reverse order.
  copy_bytes(leave_bytes, sizeof leave_bytes, leave_length,
             "\x1b[?2026l" + std::string(keyboard_modes_off()) + "\x1b[?25h\x1b[0 q\x1b[0m\x1b[?1049l");
  watch_resizes();
  set_up();
  std::atexit(give_back_at_exit);
  for (int s : kEndingSignals) handle(s, on_ending_signal, SA_NODEFER | SA_RESETHAND);
  handle(SIGTSTP, on_stop, SA_RESTART | SA_NODEFER);
  handle(SIGCONT, on_continue_signal, SA_RESTART);
}

void restore() {
  sigset_t all, before;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &before);
  give_back();
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

bool started() { return was_started; }

bool in_foreground() { return foreground(); }

void set_child(pid_t pid) { running_child = pid; }

void follow() { watch_resizes(); }

void write_all(std::string_view bytes) { write_raw(bytes.data(), bytes.size()); }

TerminalSize size() {
  winsize w{};
  for (int fd : {STDOUT_FILENO, STDIN_FILENO})
    if (ioctl(fd, TIOCGWINSZ, &w) == 0 && w.ws_row > 0 && w.ws_col > 0) return {w.ws_row, w.ws_col};
  return {};
}

bool take_resized() {
  bool was = resized;
  resized = 0;
  return was;
}

std::size_t read_input(std::span<uint8_t> buffer, int timeout_ms) {
  watch_resizes();
  if (take_continued() || resized) {
    empty_wake_pipe();
    return 0;
  }
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wake_pipe[0], POLLIN, 0}};
  int ready = poll(fds, wake_pipe[0] >= 0 ? 2 : 1, timeout_ms);
  if (ready > 0 && (fds[1].revents & POLLIN)) empty_wake_pipe();
  if (take_continued() || ready <= 0) return 0;
  if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) return 0;
  ssize_t n = read(STDIN_FILENO, buffer.data(), buffer.size());
  return n > 0 ? static_cast<std::size_t>(n) : 0;
}

void discard_input() { tcflush(STDIN_FILENO, TCIFLUSH); }

}  // namespace pc::terminal
