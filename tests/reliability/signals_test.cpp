// The real programs in a pseudo-terminal: an ending signal or a crash, in the leader or in
// a stage it runs, leaves the terminal given back; hostile bytes in the problem files never
// reach the terminal as control sequences.

#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "pseudoterminal.h"
#include "session.h"

namespace {

constexpr std::string_view kEnter = "\x1b[?1049h", kLeave = "\x1b[?1049l";

// The alternate screen was left after it was last entered, and the cursor shown again.
bool givenBack(const std::string& out) {
  const auto entered = out.rfind(kEnter), left = out.rfind(kLeave);
  return entered != std::string::npos && left != std::string::npos && left > entered &&
         out.find("\x1b[?25h", entered) != std::string::npos;
}

constexpr int kEndings[] = {SIGTERM, SIGHUP, SIGINT, SIGSEGV};

TEST(Signals, TheLeaderGivesTheTerminalBack) {
  for (int s : kEndings) {
    SCOPED_TRACE(s);
    kt::Sandbox box;
    box.copyData();
    kt::Pty term("kelvora", {}, box.dir().string());
    ASSERT_TRUE(term.readUntil("KELVORA helps you choose"));
    kill(term.pid(), s);
    term.readToEnd();
    EXPECT_TRUE(givenBack(term.output));
  }
}

TEST(Signals, AStageEndedByASignalLeavesTheLeaderGoingOn) {
  for (int s : kEndings) {
    SCOPED_TRACE(s);
    kt::Sandbox box;
    box.copyData();
    kt::Pty term("kelvora", {}, box.dir().string());
    ASSERT_TRUE(term.readUntil("KELVORA helps you choose"));
    term.type("\x1b");
    ASSERT_TRUE(term.readUntil("Create: edit .dat files"));
    term.type("\x1b[C\r");  // View, the alternatives
    const pid_t stage = kt::childOf(term.pid(), "kelvora1");
    ASSERT_GT(stage, 0);
    ASSERT_TRUE(kt::waitsForAKey(stage));
    const std::size_t before = term.output.size();
    kill(stage, s);
    ASSERT_TRUE(term.readUntil("Main")) << "the menu comes back";
    EXPECT_EQ(term.output.find(kLeave, before), std::string::npos) << "a stage leaves the modes alone";
    kill(term.pid(), SIGTERM);
    term.readToEnd();
    EXPECT_TRUE(givenBack(term.output));
  }
}

TEST(Signals, HostileBytesInTheProblemSendNoControlSequence) {
  kt::Sandbox box;
  box.copyData({"ruslat.dat", "help.dat", "kelvattr.dat"});
  box.write("kelvalt1.dat", kt::dos("\x1b]0;owned\x07 \x1b[2J\x9b" "31m \xc2\x9b" "1m \xff\xfe\x07\n\nName \x1bP+q\x1b\\\x90\n\n1 2 1 2 1 2\n\n"
                                   "Plain\n\nOther\n\n2 1 2 1 2 1\n\n"));
  kt::Pty term("kelvora1", {}, box.dir().string());
  ASSERT_TRUE(term.readUntil("Name"));
  term.type("\x1b\x1b\x1b");
  term.readToEnd();
  const std::string& out = term.output;
  EXPECT_EQ(out.find("\x1b]"), std::string::npos) << "an operating system command";
  EXPECT_EQ(out.find("\x1bP+"), std::string::npos) << "the file's device control string";
  EXPECT_EQ(out.find("\xc2\x9b"), std::string::npos) << "a C1 control in UTF-8";
  EXPECT_EQ(out.find("owned\x07"), std::string::npos) << "the file's bell";
  EXPECT_NE(out.find("owned"), std::string::npos) << "its text is shown";
}

}  // namespace
