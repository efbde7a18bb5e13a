// A session in a real terminal (tmux, 80 x 25): keys through the decoder, a child program
// drawing into the same terminal, and the parent going on where the child stopped.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "session.h"
#include "tmux.h"
#include "wait.h"

namespace {

// The program of that name running in the directory (0: none).
pid_t runningIn(const std::filesystem::path& dir, const std::string& name) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    std::string comm;
    std::ifstream(entry.path() / "comm") >> comm;
    if (comm == name && std::filesystem::read_symlink(entry.path() / "cwd", error) == dir)
      return static_cast<pid_t>(std::stoi(entry.path().filename().string()));
  }
  return 0;
}

// What the program has read so far, from files, pipes and its terminal.
long long bytesRead(pid_t program) {
  std::ifstream io("/proc/" + std::to_string(program) + "/io");
  for (std::string field; io >> field;) {
    long long count = 0;
    io >> count;
    if (field == "rchar:") return count;
  }
  return -1;
}

TEST(TmuxSession, ChildDrawsIntoTheSameTerminal) {
  if (!kt::Tmux::available()) GTEST_SKIP() << "tmux is not installed";
  kt::Sandbox box;
  kt::Tmux term("platform");
  ASSERT_TRUE(term.start("cd " + kt::shellQuote(box.dir().string()) + " && " +
                         kt::shellQuote(std::string(KELVORA_BIN_DIR) + "/keyecho") + "; sleep 60"));
  ASSERT_TRUE(kt::eventually([&] { return runningIn(box.dir(), "keyecho") > 0; }));
  const pid_t program = runningIn(box.dir(), "keyecho");
  ASSERT_TRUE(kt::waitsForAKey(program));
  ASSERT_TRUE(kt::eventually([&] { return term.alternateScreen(); }));
  struct Step {
    const char* keys;
    int row;
    const char* shows;
  } steps[] = {{"F1", 0, "0/59"}, {"M-x", 1, "0/45"},      {"'!'", 3, "child started"},
               {"q", 4, "child 113"}, {"Escape", 6, "back"}, {"z", 7, "122"}};
  for (const auto& s : steps) {
    term.keys(s.keys);
    ASSERT_TRUE(term.rowShows(s.row, s.shows)) << s.keys << "\n" << term.pane();
  }
  // Too small a terminal shows the request; back at 80 x 25 everything is repainted.
  // A key pressed meanwhile does not act on the hidden screen.
  term.resize(60, 20);
  ASSERT_TRUE(term.rowShows(0, "80 x 25"));
  ASSERT_TRUE(kt::waitsForAKey(program));
  const long long before = bytesRead(program);
  term.keys("w");
  ASSERT_TRUE(kt::eventually([&] { return bytesRead(program) > before; })) << "the key never reached the program";
  ASSERT_TRUE(kt::waitsForAKey(program));
  term.resize(80, 25);
  EXPECT_TRUE(term.rowShows(0, "0/59"));
  EXPECT_TRUE(term.rowShows(4, "child 113"));
  term.keys("y");
  EXPECT_TRUE(term.rowShows(8, "121")) << term.pane();
  EXPECT_EQ(term.pane().find("119"), std::string::npos) << "the key pressed unseen acted";
}

// Stopped and sent on in the background by the shell, a program leaves the terminal to the
// shell; brought back with fg it takes the terminal again and shows its whole screen at once.
TEST(TmuxSession, BackgroundJobLeavesTheShellAlone) {
  if (!kt::Tmux::available()) GTEST_SKIP() << "tmux is not installed";
  kt::Sandbox box;
  kt::Tmux term("background");
  ASSERT_TRUE(term.start("cd " + kt::shellQuote(box.dir().string()) + " && PS1='$ ' exec bash --norc --noprofile -i"));
  ASSERT_TRUE(term.shows("$"));
  term.keys(kt::shellQuote(std::string(KELVORA_BIN_DIR) + "/keyecho") + " Enter");
  ASSERT_TRUE(kt::eventually([&] { return runningIn(box.dir(), "keyecho") > 0; }));
  const pid_t program = runningIn(box.dir(), "keyecho");
  ASSERT_TRUE(kt::waitsForAKey(program));
  ASSERT_TRUE(kt::eventually([&] { return term.alternateScreen(); }));
  ASSERT_TRUE(term.press("F1", "0/59"));
  ASSERT_EQ(kill(-getpgid(program), SIGTSTP), 0);
  ASSERT_TRUE(term.shows("Stopped"));
  term.keys("bg Enter");
  ASSERT_TRUE(term.shows("keyecho &"));
  term.keys("'echo typed to the shell' Enter");
  ASSERT_TRUE(term.shows("\ntyped to the shell"));
  EXPECT_FALSE(term.alternateScreen()) << term.pane();
  term.keys("fg Enter");
  EXPECT_TRUE(term.rowShows(0, "0/59")) << term.pane();
  EXPECT_TRUE(term.press("q", "113"));
  kill(program, SIGTERM);
  EXPECT_TRUE(kt::eventually([&] { return !term.alternateScreen(); }));
}

// A demo does not echo what is typed over its screen, and shows a resize while it pauses,
// not only when the pause is over.
TEST(TmuxSession, DemoRepaintsDuringAPauseAndEchoesNothing) {
  if (!kt::Tmux::available()) GTEST_SKIP() << "tmux is not installed";
  kt::Sandbox box;
  box.write("demo.txt", "F1 @sleep 60000 F2");
  kt::Tmux term("pause");
  ASSERT_TRUE(term.start("cd " + kt::shellQuote(box.dir().string()) + " && " +
                         kt::shellQuote(std::string(KELVORA_BIN_DIR) + "/keyecho") + " < demo.txt"));
  ASSERT_TRUE(term.rowShows(0, "0/59"));
  const pid_t program = runningIn(box.dir(), "keyecho");
  ASSERT_GT(program, 0);
  const auto tty = std::filesystem::read_symlink("/proc/" + std::to_string(program) + "/fd/1");
  const int fd = open(tty.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(fd, 0) << tty;
  termios modes{};
  ASSERT_EQ(tcgetattr(fd, &modes), 0);
  close(fd);
  EXPECT_FALSE(modes.c_lflag & ECHO);
  EXPECT_TRUE(modes.c_lflag & ISIG) << "Ctrl+C still ends a demo";
  term.resize(60, 20);
  EXPECT_TRUE(term.rowShows(0, "80 x 25")) << term.pane();
  term.resize(80, 25);
  EXPECT_TRUE(term.rowShows(0, "0/59")) << term.pane();
}

}  // namespace
