#pragma once
// Between the terminal's own files: the modes (terminal_modes.cpp), the signals that undo
// and redo them (terminal_signals.cpp), and the raw reads and writes (terminal_io.cpp).
// Everything here is async-signal-safe unless said otherwise.

#ifndef KELVORA_PLATFORM_INTERNALS
#error "a header of the platform's own: include pc.h, or link platform_internals (tests, bench, fuzz)"
#endif

#include <cstddef>
#include <functional>

namespace pc::terminal {

// ---- Modes ----
bool modes_on();      // raw mode and the alternate screen are set up now
bool given_back();    // given back for good: a SIGCONT sets nothing up again
bool is_owner();      // this is the process that set the modes (not a forked copy)
bool foreground();    // the terminal serves this process group now (true when unknown)
void raw_mode();      // only the line discipline
void set_up();        // the line discipline and the screen modes
void undo();
void give_back();     // undo for good
// Reads and drops the terminal's answers still on their way (before the modes go).
void drain_answers();

// ---- Signals ----
// Not async-signal-safe: called once from start.
void handle_signals(std::function<void()> on_continue);
// The self-pipe that wakes a waiting read on a resize or a SIGCONT (-1: none).
void watch_resizes();
int wake_fd();
void empty_wake_pipe();
bool resize_pending();

// ---- Raw input and output ----
bool write_raw(const char* bytes, std::size_t length);

}  // namespace pc::terminal
