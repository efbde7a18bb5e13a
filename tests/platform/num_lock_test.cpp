// Num Lock as a terminal speaking the kitty keyboard protocol reports it reaches the BIOS
// shift state, key by key.

#include <gtest/gtest.h>

#include "pseudoterminal.h"

namespace {

TEST(TerminalNumLock, KittysLockModifierSetsTheShiftState) {
  kt::Pty term("keyecho", {"bios"});
  ASSERT_TRUE(term.readUntil("\x1b[2J"));
  term.type("\x1b[1;129A");  // Up with Num Lock on
  ASSERT_TRUE(term.readUntil("4800 20"));
  term.type("x");  // plain text tells nothing: the lock stays
  ASSERT_TRUE(term.readUntil("2D78 20"));
  term.type("\x1b[1;2A");  // Shift+Up, the lock no longer reported: off
  ASSERT_TRUE(term.readUntil("4800 02"));
}

}  // namespace
