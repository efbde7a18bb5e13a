#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "session.h"

namespace {

struct TokenCase {
  const char* token;
  const char* keys;  // keyecho's lines: a character code, or 0/scan code
};

const TokenCase kTokens[] = {
    {"F1", "0/59"},      {"F10", "0/68"},     {"S-F1", "0/84"},    {"S-F3", "0/86"},    {"C-F2", "0/95"},
    {"A-F1", "0/104"},   {"A-F10", "0/113"},  {"Up", "0/72"},      {"Down", "0/80"},    {"Left", "0/75"},
    {"Right", "0/77"},   {"Home", "0/71"},    {"End", "0/79"},     {"PgUp", "0/73"},    {"PgDn", "0/81"},
    {"Ins", "0/82"},     {"Del", "0/83"},     {"C-Left", "0/115"}, {"C-PgDn", "0/118"}, {"C-PgUp", "0/132"},
    {"A-x", "0/45"},     {"Enter", "13"},     {"Esc", "27"},       {"Tab", "9"},        {"S-Tab", "0/15"},
    {"Bksp", "8"},       {"C-Bksp", "127"},   {"Space", "32"},     {"KP-", "45"},       {"KP*", "42"},
    {"KP+", "43"},       {R"("a\"b\\")", "97\n34\n98\n92"},        {"\"\"", ""},
};

TEST(KeyScript, EveryTokenGivesThePcCodes) {
  kt::Sandbox box;
  std::string script = "# every kind of token\n", expected;
  for (const auto& t : kTokens) {
    script += std::string(t.token) + "  # " + t.token + "\n";
    if (*t.keys) expected += std::string(t.keys) + "\n";
  }
  auto run = kt::runSession(box, "keyecho", {}, script);
  EXPECT_EQ(run.err, expected + "key script ended\n");
  EXPECT_EQ(run.status, 3);
}

TEST(KeyScript, ShiftStateOfTheBiosView) {
  kt::Sandbox box;
  auto run = kt::runSession(box, "keyecho", {"bios"}, "F1 S-F1 C-Left A-x \"A\"");
  EXPECT_EQ(run.err, "3B00 00\n5400 02\n7300 04\n2D00 08\n1E41 00\nkey script ended\n");
}

// NumLock toggles: the keypad's 5 then types its digit (Shift gives the key back), grey
// keys stay as they are, and the shift state says so for every key, children's too.
TEST(KeyScript, NumLockTogglesTheKeypad) {
  kt::Sandbox box;
  auto run = kt::runSession(box, "keyecho", {"bios"}, "KP5 NumLock KP5 S-KP5 Up \"a\" KP- NumLock KP5");
  EXPECT_EQ(run.err, "4C00 00\n4C35 20\n4C00 22\n4800 20\n1E61 20\n4A2D 20\n4C00 00\nkey script ended\n");
  auto child = kt::runSession(box, "keyecho", {}, "NumLock \"!\" KP5 Esc KP5");
  EXPECT_EQ(child.err, "33\nchild started\nchild 53\nchild 27\nback\n53\nkey script ended\n");
}

TEST(KeyScript, BadScriptsGetAClearMessage) {
  struct Case {
    std::string script;
    const char* message;
  } cases[] = {{"F1 Bogus F2", "key script: unknown token Bogus\n"},
               {"F1 \"open", "key script: text not closed: \"open\n"},
               {"F1 @sleep soon", "key script: @sleep needs milliseconds from 0 to 600000, not soon\n"},
               {"F1 @screen", "key script: @screen without its argument\n"},
               {"F1 @screen no/such/dir/s.txt", "key script: cannot write the screen to no/such/dir/s.txt\n"},
               {"F1 \x01\xFF", "key script: unknown token \\x01\\xff\n"},
               {"F1 \x1b]0;title\x07\xc2\x9b", "key script: unknown token \\x1b]0;title\\x07\\xc2\\x9b\n"},
               {"F1 \"" + std::string(5000, 'x') + "\"", "key script: token too long: \"xxxxxxxxxxxxxxxxxxx...\n"}};
  for (const auto& c : cases) {
    kt::Sandbox box;
    auto run = kt::runSession(box, "keyecho", {}, c.script);
    EXPECT_EQ(run.err, std::string("0/59\n") + c.message) << c.script.substr(0, 40);
    EXPECT_EQ(run.status, 2) << c.script.substr(0, 40);
  }
  // Read by a child, a bad token ends its parent too: the keys after it were not meant for
  // the parent.
  kt::Sandbox box;
  auto run = kt::runSession(box, "keyecho", {}, "\"!\" Bogus \"x\"");
  EXPECT_EQ(run.err, "33\nchild started\nkey script: unknown token Bogus\n");
  EXPECT_EQ(run.status, 2);
}

TEST(KeyScript, ScreenSnapshot) {
  struct Case {
    const char* display;
    uint8_t attribute;
  } cases[] = {{"KELVORA_DISPLAY=vga", 0x07}, {"KELVORA_DISPLAY=mono", 0x07}};
  for (const auto& c : cases) {
    kt::Sandbox box;
    auto run = kt::runSession(box, "keyecho", {}, "\"hi\" @sleep 1 @screen s.txt F1", {c.display});
    EXPECT_EQ(run.status, 3);
    auto screen = kt::readScreen(box.path("s.txt"));
    ASSERT_TRUE(screen) << box.read("s.txt");
    EXPECT_EQ(screen->row(0), "104" + std::string(77, ' '));
    EXPECT_EQ(screen->text(1, 0, 4), "105 ");
    EXPECT_EQ(screen->text(2, 0, 4), "    ");  // F1 came after the snapshot
    EXPECT_EQ(screen->attr[0][0], c.attribute);
    EXPECT_EQ(screen->cursorRow, 2);
    EXPECT_EQ(screen->cursorColumn, 0);
    EXPECT_TRUE(screen->cursorVisible);
  }
}

TEST(KeyScript, ChildSharesTheScriptAndTheScreen) {
  kt::Sandbox box;
  // "b" waits in the type-ahead when the child starts and goes to it.
  auto run = kt::runSession(box, "keyecho", {}, "\"a!b\" Esc \"c\" @screen s.txt");
  EXPECT_EQ(run.err, "97\n33\nchild started\nchild 98\nchild 27\nback\n99\nkey script ended\n");
  EXPECT_EQ(run.status, 3);
  auto screen = kt::readScreen(box.path("s.txt"));
  ASSERT_TRUE(screen);
  const std::string rows[] = {"97", "33", "child started", "child 98", "child 27", "back", "99"};
  for (int r = 0; r < 7; ++r) EXPECT_EQ(screen->text(r, 0, 14), rows[r] + std::string(14 - rows[r].size(), ' '));
  EXPECT_EQ(screen->cursorRow, 7);

  // The script ends inside the child: the child and, as soon as the child is back, its
  // parent end with status 3 (a parent may never ask for a key again).
  // A session variable that names no session (here the script file) is ignored.
  kt::Sandbox box2;
  run = kt::runSession(box2, "keyecho", {}, "\"!x\"", {"KELVORA_SESSION_FD=0"});
  EXPECT_EQ(run.err, "33\nchild started\nchild 120\nkey script ended\nkey script ended\n");
  EXPECT_EQ(run.status, 3);
}

// Runs kelvora in the box with `input` as its standard input; its exit status.
int runKelvora(const kt::Sandbox& box, int input) {
  const std::string exe = std::string(KELVORA_BIN_DIR) + "/kelvora";
  const std::string out = box.path(".out").string();
  pid_t pid = fork();
  if (pid == 0) {
    int sink = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (chdir(box.dir().c_str()) != 0 || sink < 0) _exit(126);
    dup2(input, 0);
    dup2(sink, 1);
    dup2(sink, 2);
    execl(exe.c_str(), "kelvora", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The programs of a session take their keys from one standard input, in turn; what the
// session did not take stays for whoever reads on, from a file as from a pipe.
TEST(KeyScript, WhatTheSessionLeavesOfItsInputStaysThere) {
  const std::string script = "Enter\nEsc\n\"rest\"\n", rest = "\"rest\"\n";
  for (bool pipe_input : {false, true}) {
    kt::Sandbox box;
    box.copyData();
    int input = -1;
    if (pipe_input) {
      int ends[2];
      ASSERT_EQ(pipe(ends), 0);
      ASSERT_EQ(write(ends[1], script.data(), script.size()), static_cast<ssize_t>(script.size()));
      close(ends[1]);
      input = ends[0];
    } else {
      box.write("keys", script);
      input = open(box.path("keys").c_str(), O_RDONLY);
    }
    ASSERT_GE(input, 0);
    EXPECT_EQ(runKelvora(box, input), 0) << pipe_input << box.read(".out");
    std::string left(64, '\0');
    const ssize_t n = read(input, left.data(), left.size());
    close(input);
    left.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    EXPECT_EQ(left, rest) << (pipe_input ? "pipe" : "file");
    EXPECT_EQ(box.read("kelvora.keys").substr(box.read("kelvora.keys").find("# kelvhelp")),
              "# kelvhelp\nEnter\n# kelvora\nEsc\n");
  }
}

}  // namespace
