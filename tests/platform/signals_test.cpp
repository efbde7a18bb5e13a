#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>

#include "posix_files.h"
#include "terminal.h"
#include "terminal_parts.h"

namespace {

// A child puts back only the signals on the list before it runs another program: a handler
// of this layer that is not on it would run in the child, which shares the parent's memory.
TEST(Signals, EveryCaughtSignalIsOnTheListChildrenReset) {
  EXPECT_EXIT(
      {
        pc::terminal::handle_signals([] {});
        pc::terminal::watch_resizes();
        pc::posix::watch_ending_signals();
        int missing = 0;
        for (int s = 1; s < NSIG; ++s) {
          struct sigaction now {};
          if (sigaction(s, nullptr, &now) != 0 || now.sa_handler == SIG_DFL || now.sa_handler == SIG_IGN) continue;
          if (std::find(std::begin(pc::terminal::kCaughtSignals), std::end(pc::terminal::kCaughtSignals), s) ==
              std::end(pc::terminal::kCaughtSignals))
            missing = s;
        }
        _exit(missing);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
