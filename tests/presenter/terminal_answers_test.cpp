// What a program of the suite sets on a real terminal at its start and gives back at its
// end, as the terminal's answers to its questions say: Alt sent as an ESC before the key,
// and the cursor's shape.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "pseudoterminal.h"
#include "session.h"
#include "wait.h"

namespace {

constexpr std::string_view kMetaOn = "\x1b[?1036;1039s\x1b[?1036;1039h", kMetaBack = "\x1b[?1036;1039r";

// The shapes (DECSCUSR) in the bytes, in their order.
std::string shapes(const std::string& bytes) {
  std::string found;
  for (std::size_t at = bytes.find(" q"); at != std::string::npos; at = bytes.find(" q", at + 1))
    if (at >= 3 && bytes.compare(at - 3, 2, "\x1b[") == 0) found += bytes[at - 1];
  return found;
}

// The editor in insert mode shows the usual cursor, in overwrite mode (Ins) a block.
std::string editorRun(const std::string& answers, bool overwrite) {
  kt::Sandbox box;
  kt::Pty run("kelvedit", {}, box.dir().string());
  EXPECT_TRUE(run.readUntil("\x1b[c"));
  run.type(answers);
  EXPECT_TRUE(run.readUntil("WELCOME"));
  if (overwrite) run.type("\x1b[2~");
  run.type("\x1bx");
  EXPECT_TRUE(run.readUntil("created"));
  run.type("\r");
  run.readToEnd();
  return run.output;
}

TEST(TerminalAnswers, AltAsEscapeIsSetAndGivenBack) {
  const std::string out = editorRun("\x1b[?62;22c", false);
  const std::size_t on = out.find(kMetaOn), back = out.rfind(kMetaBack);
  ASSERT_NE(on, std::string::npos);
  ASSERT_NE(back, std::string::npos);
  EXPECT_LT(on, out.find("\x1b[c"));
  EXPECT_LT(back, out.rfind("\x1b[?1049l"));
}

// A terminal that told its shape has it back at the end; one that did not is sent no shape
// unless the screen asks for a block, and then the default at the end.
TEST(TerminalAnswers, TheCursorsShapeIsGivenBackAsTheTerminalHadIt) {
  struct Row {
    const char* answers;
    bool overwrite;
    const char* shapes;
    bool lastAtTheEnd;  // the last shape is the one given back on the way out
  };
  const Row rows[] = {
      {"\x1b[?62;22c", false, "", false},
      {"\x1b[?62;22c", true, "10", false},  // the block, and the default for the usual cursor after it
      // A steady block: a steady underline meanwhile, the block in overwrite mode.
      {"\x1bP1$r2 q\x1b\\\x1b[?62;22c", false, "42", true},
      {"\x1bP1$r2 q\x1b\\\x1b[?62;22c", true, "4242", true},
      {"\x1bP1$r4 q\x1b\\\x1b[?62;22c", false, "4", true},
      {"\x1bP0$r\x1b\\\x1b[?62;22c", false, "", false},  // the request not known
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(std::string(row.answers)) + (row.overwrite ? " overwrite" : ""));
    const std::string out = editorRun(row.answers, row.overwrite);
    EXPECT_EQ(shapes(out), row.shapes);
    EXPECT_EQ(out.rfind(" q") > out.rfind("\x1b[?1049l") && out.rfind(" q") != std::string::npos, row.lastAtTheEnd);
  }
}

// The leader's start goes on while its question is out (here: it writes its key record),
// and the answer is still taken before its first frame: the shape told is given back.
TEST(TerminalAnswers, TheStartGoesOnWhileTheAnswerIsOut) {
  kt::Sandbox box;
  box.copyData();
  kt::Pty run("kelvora", {}, box.dir().string());
  ASSERT_TRUE(run.readUntil("\x1b[c"));
  ASSERT_TRUE(kt::eventually([&] { return std::filesystem::exists(box.path("kelvora.keys")); }));
  run.type("\x1bP1$r2 q\x1b\\\x1b[?62;22c");
  ASSERT_TRUE(run.readUntil("helps"));
  run.type("\x1b");
  ASSERT_TRUE(run.readUntil("Main"));
  run.type("\x1b");
  run.readToEnd();
  EXPECT_NE(run.output.find("\x1b[2 q", run.output.rfind("\x1b[?1049l")), std::string::npos);
}

}  // namespace
