// The register of caught signals (see terminal_caught_signals.h).

#include "terminal_caught_signals.h"

namespace pc::posix {

namespace {

sigset_t caught;  // empty as a static object is (all bits clear)

}  // namespace

void catch_signal(int signal_number, void (*handler)(int), int flags, const sigset_t& mask) {
  struct sigaction action{};
  action.sa_handler = handler;
  action.sa_mask = mask;
  action.sa_flags = flags;
  if (sigaction(signal_number, &action, nullptr) == 0) sigaddset(&caught, signal_number);
}

const sigset_t& caught_signals() { return caught; }

}  // namespace pc::posix
