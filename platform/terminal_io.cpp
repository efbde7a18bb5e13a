// The real terminal's bytes: written in full, read after a wait that a resize or a
// SIGCONT ends early, and its size.

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "host_descriptor.h"
#include "terminal.h"
#include "terminal_parts.h"

namespace pc::terminal {

bool write_raw(const char* bytes, std::size_t length) { return write_fully(STDOUT_FILENO, bytes, length); }

void write_all(std::string_view bytes) { write_raw(bytes.data(), bytes.size()); }

TerminalSize size() {
  winsize w{};
  for (int fd : {STDOUT_FILENO, STDIN_FILENO})
    if (ioctl(fd, TIOCGWINSZ, &w) == 0 && w.ws_row > 0 && w.ws_col > 0) return {w.ws_row, w.ws_col, w.ws_xpixel, w.ws_ypixel};
  return {};
}

namespace {

// In the background the shell in front takes what is typed, so a wait here may never see a
// byte, and fg sends no SIGCONT to a program that is still running: stop now, as a read
// would, and fg continues us in front. An orphaned group is not stopped, as by a read.
void stop_in_the_background() {
  const pid_t front = tcgetpgrp(STDIN_FILENO);
  if (front > 0 && front != getpgrp()) kill(0, SIGTTIN);
}

}  // namespace

std::size_t read_input(std::span<uint8_t> buffer, int timeout_ms) {
  watch_resizes();
  stop_in_the_background();
  if (take_continued() || resize_pending()) {
    empty_wake_pipe();
    return 0;
  }
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wake_fd(), POLLIN, 0}};
  int ready = poll(fds, wake_fd() >= 0 ? 2 : 1, timeout_ms);
  if (ready > 0 && (fds[1].revents & POLLIN)) empty_wake_pipe();
  if (take_continued() || ready <= 0) return 0;
  if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) return 0;
  ssize_t n = read(STDIN_FILENO, buffer.data(), buffer.size());
  return n > 0 ? static_cast<std::size_t>(n) : 0;
}

}  // namespace pc::terminal
