#pragma once
// The one register of the signals this layer catches: the terminal's, and the ending
// signals that take a file write in flight back (host_files.h).

#ifndef KELVORA_PLATFORM_INTERNALS
#error "a header of the platform's own: include pc.h, or link platform_internals (tests, bench, fuzz)"
#endif

#include <signal.h>

namespace pc::posix {

// Every handler of this layer is set here, so that a child can put back exactly the
// signals caught before it becomes another program: every other signal in `mask` is held
// while the handler runs.
void catch_signal(int signal_number, void (*handler)(int), int flags, const sigset_t& mask);
const sigset_t& caught_signals();

}  // namespace pc::posix
