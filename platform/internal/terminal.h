#pragma once
// The real terminal of the session leader: raw mode, the alternate screen, keyboard modes,
// resizes and signals. Only the leader owns it; children leave the modes alone.

#ifndef KELVORA_PLATFORM_INTERNALS
#error "a header of the platform's own: include pc.h, or link platform_internals (tests, bench, fuzz)"
#endif

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include <signal.h>
#include <sys/types.h>

#include "terminal_present.h"

namespace pc {

namespace terminal {

// Raw mode, alternate screen, keyboard modes on; handlers so that every way out (exit,
// SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE) restores the
// terminal, and SIGTSTP/SIGCONT restore and set up again. `on_continue` runs after a
// SIGCONT (the caller then repaints everything). Safe to call once.
void start(std::function<void()> on_continue);
// Undoes everything start did (idempotent; async-signal-safe once started), draining what
// the terminal still sends.
void restore();
bool started();
// The terminal's erase character as it was set before (-1: no terminal).
int erase_character();
// The cursor's shape given back on the way out: `own_style` (DECSCUSR 1..6) where the
// terminal told its own; else (0) a reset, only while the shape `shown_style` points to
// (on the glass) is one of the screen's own (not 0).
void give_back_cursor_as(uint8_t own_style, const uint8_t* shown_style);
// True unless the session runs in the background of a shell (Ctrl+Z, then bg): it draws
// nothing there, so the shell's screen is left alone.
bool in_foreground();

// In a program of the session that does not own the terminal: resizes, and the leader's
// word that the terminal is set up again after a stop, are noted from now on (take_resized).
void follow();

// The child program the leader waits for now (0: none). An ending signal ends it first,
// so that it does not go on drawing on the terminal given back.
void set_child(pid_t pid);

// A line made ahead for an end by a signal, where nothing can be made. It lives in the
// session's shared memory, so whichever program changes what it says makes it again; two
// copies, so that a program ended while it writes one leaves the other whole.
constexpr std::size_t kReadyLineSize = 1024;  // more than a line of names of 80 characters takes
struct ReadyLine {
  char text[2][kReadyLineSize];
  uint16_t length[2];
  uint8_t whole;  // the copy to read
};
void make_ready(ReadyLine& line, std::string_view text);
std::string_view ready_text(ReadyLine& line);
// An ending signal but the hang-up (which leaves no terminal) writes the line after the
// terminal is given back (nullptr: none; the way out that says it itself sets that first).
void say_after_ending_signal(ReadyLine* line);

// Writes all bytes to the terminal (standard output), retrying on EINTR and short writes.
void write_all(std::string_view bytes);
// The terminal's size now.
TerminalSize size();
// True once after the terminal was resized (SIGWINCH noted by a flag).
bool take_resized();
// True once after the terminal was set up again after a stop; runs `on_continue` here,
// outside the signal.
bool take_continued();
// Waits up to timeout_ms (-1 = for ever) for bytes from the terminal and reads what is
// there; a resize also ends the wait. Returns the number of bytes read (0 on timeout or resize).
std::size_t read_input(std::span<uint8_t> buffer, int timeout_ms);

}  // namespace terminal

}  // namespace pc
