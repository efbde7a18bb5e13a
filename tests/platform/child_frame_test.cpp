// On a real terminal (a pseudo-terminal), a parent's first frame after its child program
// ended sends only what the parent changed: the child left the terminal's record in the
// session, so nothing is repainted.

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace {

class OnPty {
 public:
  OnPty() {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      const std::string program = std::string(KELVORA_BIN_DIR) + "/keyecho";
      execl(program.c_str(), "keyecho", static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~OnPty() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  // Reads until the output holds the text (false after a few seconds without it).
  bool readUntil(const std::string& text) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (output.find(text, from_) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      char buf[4096];
      ssize_t n = read(master_, buf, sizeof buf);
      if (n <= 0) return false;
      output.append(buf, static_cast<std::size_t>(n));
    }
    from_ = output.find(text, from_) + text.size();
    return true;
  }
  void type(const std::string& bytes) { ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }

  std::string output;

 private:
  int master_ = -1;
  pid_t pid_ = -1;
  std::size_t from_ = 0;
};

TEST(ChildFrame, TheParentSendsOnlyWhatItChangedAfterTheChild) {
  OnPty term;
  ASSERT_TRUE(term.readUntil("\x1b[?2026l"));  // the first frame: the program waits for a key
  term.type("!");
  ASSERT_TRUE(term.readUntil("child started"));
  term.type("q");
  ASSERT_TRUE(term.readUntil("child 113"));
  term.type("\x1b");  // a lone Esc ends the child
  ASSERT_TRUE(term.readUntil("back"));
  ASSERT_TRUE(term.readUntil("\x1b[?2026l"));
  const std::size_t end = term.output.rfind("\x1b[?2026l");
  const std::size_t start = term.output.rfind("\x1b[?2026h", end);
  ASSERT_NE(start, std::string::npos);
  const std::string frame = term.output.substr(start, end + 8 - start);
  EXPECT_NE(frame.find("back"), std::string::npos);
  EXPECT_EQ(frame.find("\x1b[2J"), std::string::npos) << "no repaint";
  EXPECT_LT(frame.size(), 48u) << "the frame is the parent's one line and the cursor";
}

}  // namespace
