#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include "host_files.h"
#include "terminal.h"
#include "terminal_caught_signals.h"
#include "terminal_parts.h"

namespace {

// A child puts back only the signals noted as caught before it runs another program: a
// handler of this layer that is not noted would run in the child, which shares the
// parent's memory.
TEST(Signals, EveryCaughtSignalIsNotedForChildrenToReset) {
  EXPECT_EXIT(
      {
        pc::terminal::handle_signals([] {});
        pc::terminal::watch_resizes();
        pc::posix::watch_ending_signals();
        int missing = 0;
        for (int s = 1; s < NSIG; ++s) {
          struct sigaction now {};
          if (sigaction(s, nullptr, &now) != 0 || now.sa_handler == SIG_DFL || now.sa_handler == SIG_IGN) continue;
          if (sigismember(&pc::posix::caught_signals(), s) != 1) missing = s;
        }
        _exit(missing);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
