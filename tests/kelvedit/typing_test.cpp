// kelvedit on a pseudo-terminal: the code page's characters typed as UTF-8 reach the text
// file as their bytes, whether a character comes in one piece or two, and bytes that are
// no character of it add nothing.
#include <gtest/gtest.h>

#include <string>

#include "pseudoterminal.h"
#include "session.h"

namespace {

TEST(KelveditTyping, CodePageCharactersFromAUtf8Terminal) {
  kt::Sandbox box;
  box.write("text.dat", kt::dos("x\n"));
  kt::Pty term("kelvedit", {"text.dat"}, box.dir().string());
  ASSERT_TRUE(term.readUntil("WELCOME to the KELVORA EDITOR"));
  // Each piece waits to be seen: the editor empties the type-ahead before it reads a key.
  term.type("№°·");
  ASSERT_TRUE(term.readUntil("·"));
  term.type("√\xe2\x96");  // "■" in two pieces
  ASSERT_TRUE(term.readUntil("√"));
  term.type("\xa0");
  ASSERT_TRUE(term.readUntil("■"));
  term.type("\xc2\xa0╬█Ёё");  // a no-break space first
  ASSERT_TRUE(term.readUntil("ё"));
  term.type("\xe0\x90\x96" "\xed\xa0\x80" "\x96" "€é" "z");  // ill-formed, or no character of the code page
  ASSERT_TRUE(term.readUntil("z"));
  term.type("\x1bx");  // Alt+X
  ASSERT_TRUE(term.readUntil("lines of text created"));
  term.type("\r");
  term.readToEnd();
  EXPECT_EQ(box.read("text.dat"), kt::dos("\xFC\xF8\xFA\xFB\xFE\xFF\xCE\xDB\xF0\xF1zx\n\n"));
}

}  // namespace
