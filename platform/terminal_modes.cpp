// The real terminal's modes: set up at start and undone on every way out. Whatever a
// signal handler runs here is async-signal-safe: prebuilt bytes, write(2), poll(2) and
// tcsetattr(3).

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "terminal.h"
#include "terminal_keydecode.h"
#include "terminal_parts.h"

namespace pc::terminal {

namespace {

constexpr int kDrainMs = 100;  // how long the exit waits for the terminal's last answers

volatile sig_atomic_t active = 0;    // the modes are on now
volatile sig_atomic_t finished = 0;  // given back for good: a SIGCONT sets nothing up again
bool was_started = false;
pid_t owner = 0;  // a forked copy that never ran exec must not undo the leader's modes
termios saved{};
// The terminal whose modes are changed: standard input when keys come from it, standard
// output in a scripted run shown on a terminal (-1: none).
int tty_fd = -1;

// Built at start, so that a signal handler only writes them.
char enter_bytes[128];
std::size_t enter_length = 0;
char leave_bytes[128];
std::size_t leave_length = 0;

constexpr std::string_view kCursorReport = "\x1b[6n";
// xterm's Alt and Meta as an ESC before the key (its default sets the eighth bit instead),
// the terminal's own setting saved first (XTSAVE) and given back at the end (XTRESTORE).
constexpr std::string_view kMetaSendsEscapeOn = "\x1b[?1036;1039s\x1b[?1036;1039h";
constexpr std::string_view kMetaSendsEscapeOff = "\x1b[?1036;1039r";

// The cursor's shape to give back: the terminal's own where it told it (1..6); where it
// did not, a reset while the screen shows a shape of its own, and else nothing.
uint8_t own_cursor = 0;
const volatile uint8_t* shown_cursor = nullptr;

void copy_bytes(char* into, std::size_t capacity, std::size_t& length, std::string_view bytes) {
  length = std::min(bytes.size(), capacity);
  std::memcpy(into, bytes.data(), length);
}

long long now_ms() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

bool keys_from_terminal() { return tty_fd == STDIN_FILENO; }

void give_back_at_exit() { give_back(); }

}  // namespace

bool modes_on() { return active; }

bool given_back() { return finished; }

bool is_owner() { return getpid() == owner; }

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

void raw_mode() {
  if (tty_fd < 0) return;
  if (!keys_from_terminal()) {
    // A scripted run reads its keys from the script: what is typed meanwhile must not be
    // echoed over the screen; Ctrl+C still ends it.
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

bool foreground() {
  pid_t group = tcgetpgrp(STDOUT_FILENO);
  return group < 0 || group == getpgrp();
}

void give_back_cursor() {
  if (!own_cursor && !(shown_cursor && *shown_cursor)) return;
  char shape[] = "\x1b[0 q";
  shape[2] = static_cast<char>('0' + own_cursor);
  write_raw(shape, sizeof shape - 1);
}

void undo() {
  if (!active || !is_owner()) return;
  active = 0;
  write_raw(leave_bytes, leave_length);
  give_back_cursor();
  if (tty_fd < 0) return;
  // In the background the terminal's answers, and what is typed, belong to the shell in
  // front; in a scripted run standard input is the script.
  if (!foreground() || !keys_from_terminal()) {
    tcsetattr(tty_fd, TCSANOW, &saved);
    return;
  }
  drain_answers();
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);  // also drops whatever came after the answer
}

void give_back() {
  finished = 1;
  undo();
}

void start(std::function<void()> on_continue) {
  if (was_started) return;
  was_started = true;
  owner = getpid();
  for (int fd : {STDIN_FILENO, STDOUT_FILENO})
    if (isatty(fd) && tcgetattr(fd, &saved) == 0) {
      tty_fd = fd;
      break;
    }
  copy_bytes(enter_bytes, sizeof enter_bytes, enter_length,
             "\x1b[?1049h" + std::string(kMetaSendsEscapeOn) + std::string(keyboard_modes_on()));
  // Leave a frame cut short by a signal first (an image's string ended by ST, the
  // synchronized update), then undo the modes in reverse order.
  copy_bytes(leave_bytes, sizeof leave_bytes, leave_length,
             "\x1b\\\x1b[?2026l\x1b(B" + std::string(keyboard_modes_off()) + std::string(kMetaSendsEscapeOff) +
                 "\x1b[?25h\x1b[0m\x1b[?1049l");
  watch_resizes();
  set_up();
  std::atexit(give_back_at_exit);
  handle_signals(std::move(on_continue));
}

void restore() {
  sigset_t all, before;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &before);
  give_back();
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

bool started() { return was_started; }

int erase_character() { return tty_fd >= 0 ? saved.c_cc[VERASE] : -1; }

void give_back_cursor_as(uint8_t own_style, const uint8_t* shown_style) {
  own_cursor = own_style <= 6 ? own_style : 0;
  shown_cursor = shown_style;
}

bool in_foreground() { return foreground(); }

}  // namespace pc::terminal
