// Keys as the terminal's own settings make them: Backspace where the erase character is ^H,
// Alt where it sets the eighth bit. The editor on a pseudo-terminal: Backspace deletes a
// character (Ctrl+Backspace would take the line) and Alt+X saves and leaves.

#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <string>

#include "pseudoterminal.h"
#include "session.h"

namespace {

termios settingsWithErase(cc_t erase) {
  int master = -1, slave = -1;
  termios settings{};
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) == 0) {
    tcgetattr(slave, &settings);
    close(master);
    close(slave);
  }
  settings.c_cc[VERASE] = erase;
  return settings;
}

TEST(TerminalKeys, BackspaceByTheEraseCharacterAndEightBitAltByTheModes) {
  struct Row {
    cc_t erase;
    std::string answers, keys, saved;
  };
  const Row rows[] = {
      {0x08, "\x1b[?62;22c", "ab\x08\x1bx", "a\n"},
      {0x7F, "\x1b[?62;22c", "ab\x7f\x1bx", "a\n"},
      {0x7F, "\x1b[?62;22c", "ab\x08\x1bx", "\n"},  // Ctrl+Backspace: the line's text goes
      // xterm's eightBitInput without metaSendsEscape: Alt+X as U+00F8.
      {0x7F, "\x1b[?1036;2$y\x1b[?1034;1$y\x1b[?62;22c", "ab\xc3\xb8", "ab\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.keys));
    kt::Sandbox box;
    const termios settings = settingsWithErase(row.erase);
    kt::Pty run("kelvedit", {}, box.dir().string(), &settings);
    ASSERT_TRUE(run.readUntil("\x1b[c"));
    run.type(row.answers);
    ASSERT_TRUE(run.readUntil("WELCOME"));
    run.type(row.keys);
    ASSERT_TRUE(run.readUntil("created"));
    run.type("\r");
    run.readToEnd();
    EXPECT_EQ(box.read("new_help.dat"), kt::dos(row.saved));
  }
}

}  // namespace
