// The terminal is given back on every way out: a child process on a pseudo-terminal sets it
// up, then ends in one of the ways a program can end.

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "terminal.h"
#include "terminal_keydecode.h"
#include "wait.h"

namespace {

enum class Ending { normal, restored_then_exit, exit_code_1, sigterm, sighup, sigsegv };

struct Pty {
  int master = -1, slave = -1;
  termios before{};

  Pty() {
    winsize size{25, 80, 0, 0};
    EXPECT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
    tcgetattr(slave, &before);
  }
  ~Pty() {
    if (child > 0 && waitpid(child, nullptr, WNOHANG) == 0) {  // a child that never got on
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
    }
    close(master);
    close(slave);
  }

  // Starts a child on the pseudo-terminal, in its own process group of this session.
  template <typename Body>
  pid_t run(Body body) {
    pid_t pid = fork();
    if (pid == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a test run that was cut short
      setpgid(0, 0);
      for (int fd = 0; fd < 3; ++fd) dup2(slave, fd);
      close(master);
      rlimit no_core{0, 0};
      setrlimit(RLIMIT_CORE, &no_core);
      body();
      _exit(0);
    }
    child = pid;
    return pid;
  }

  // Reads what the child writes until `marker` has come (or the child ended), answering
  // cursor report requests as a terminal does, with a late answer of another kind before.
  std::string read_until(std::string_view marker, pid_t pid, std::string& all) {
    std::size_t answered = all.size();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kt::kPatienceSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
      read_some(5, all);
      std::size_t request = all.find("\x1b[6n", answered);
      if (request != std::string::npos) {
        answered = request + 4;
        constexpr std::string_view kAnswers = "\x1b[?62;22c\x1b[12;1R";
        EXPECT_EQ(write(master, kAnswers.data(), kAnswers.size()), static_cast<ssize_t>(kAnswers.size()));
      }
      if (!marker.empty() && all.find(marker) != std::string::npos) return all;
      int status;
      if (marker.empty() && waitpid(pid, &status, WNOHANG | WUNTRACED) != 0) {
        last_status = status;
        // What it wrote just before may still wait to be read.
        while (read_some(0, all)) {
        }
        return all;
      }
    }
    ADD_FAILURE() << "the child did not get on";
    return all;
  }

  bool read_some(int timeout_ms, std::string& all) {
    pollfd in{master, POLLIN, 0};
    if (poll(&in, 1, timeout_ms) <= 0) return false;
    char buffer[4096];
    ssize_t n = read(master, buffer, sizeof buffer);
    if (n > 0) all.append(buffer, static_cast<std::size_t>(n));
    return n > 0;
  }

  bool termios_as_before() {
    termios now{};
    tcgetattr(slave, &now);
    return now.c_iflag == before.c_iflag && now.c_oflag == before.c_oflag && now.c_cflag == before.c_cflag &&
           now.c_lflag == before.c_lflag && std::equal(std::begin(now.c_cc), std::end(now.c_cc), std::begin(before.c_cc));
  }

  // Bytes a shell would read next (a line not yet ended counts too).
  int pending_input() {
    termios raw = before;
    cfmakeraw(&raw);
    tcsetattr(slave, TCSANOW, &raw);
    int n = 0;
    ioctl(slave, FIONREAD, &n);
    tcsetattr(slave, TCSANOW, &before);
    return n;
  }

  int last_status = 0;
  pid_t child = -1;
};

// After the last entering of the alternate screen and the keyboard modes, the bytes undo
// the modes, show the cursor and leave the alternate screen.
void expect_given_back(const std::string& bytes) {
  std::size_t entered = bytes.rfind("\x1b[?1049h");
  ASSERT_NE(entered, std::string::npos);
  std::size_t left = bytes.find("\x1b[?1049l", entered);
  ASSERT_NE(left, std::string::npos);
  EXPECT_EQ(bytes.find("\x1b[?1049l", left + 1), std::string::npos) << "given back once";
  std::size_t shown = bytes.find("\x1b[?25h", entered);
  EXPECT_LT(shown, left);
  std::size_t modes_on = bytes.find(pc::keyboard_modes_on(), entered);
  EXPECT_LT(modes_on, bytes.find(pc::keyboard_modes_off(), modes_on));
  EXPECT_LT(bytes.find(pc::keyboard_modes_off(), modes_on), shown) << "keyboard modes undone first";
  EXPECT_NE(bytes.find("\x1b[0m", entered), std::string::npos);
}

TEST(Terminal, GivenBackOnEveryWayOut) {
  struct Case {
    Ending ending;
    bool signalled;
    int code;  // exit status or signal
  };
  const Case cases[] = {{Ending::normal, false, 0},
                        {Ending::restored_then_exit, false, 0},
                        {Ending::exit_code_1, false, 1},
                        {Ending::sigterm, true, SIGTERM},
                        {Ending::sighup, true, SIGHUP},
                        {Ending::sigsegv, true, SIGSEGV}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ending));
    Pty pty;
    pid_t pid = pty.run([&] {
      pc::terminal::start([] {});
      pc::terminal::write_all("<ready>");
      std::array<uint8_t, 1> go;
      while (pc::terminal::read_input(go, -1) == 0) {
      }
      if (c.ending == Ending::restored_then_exit) {
        pc::terminal::restore();
        pc::terminal::restore();
      }
      if (c.ending == Ending::exit_code_1) std::exit(1);
      if (c.ending == Ending::sigsegv) raise(SIGSEGV);
      if (c.ending == Ending::sigterm || c.ending == Ending::sighup) pause();
      std::exit(0);
    });
    std::string bytes;
    pty.read_until("<ready>", pid, bytes);
    EXPECT_FALSE(pty.termios_as_before()) << "raw mode while running";
    ASSERT_EQ(write(pty.master, "g", 1), 1);
    if (c.ending == Ending::sigterm) kill(pid, SIGTERM);
    if (c.ending == Ending::sighup) kill(pid, SIGHUP);
    pty.read_until("", pid, bytes);
    int status = pty.last_status;
    if (c.signalled) {
      ASSERT_TRUE(WIFSIGNALED(status));
      EXPECT_EQ(WTERMSIG(status), c.code);
    } else {
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), c.code);
    }
    expect_given_back(bytes);
    EXPECT_TRUE(pty.termios_as_before());
    EXPECT_EQ(pty.pending_input(), 0) << "the terminal's answers must not reach the shell";
  }
}

bool process_exists(pid_t pid) { return kill(pid, 0) == 0; }

std::string proc_file(const std::string& process, const char* name) {
  std::string text;
  if (FILE* f = std::fopen(("/proc/" + process + "/" + name).c_str(), "r")) {
    char buffer[512];
    text.assign(buffer, std::fread(buffer, 1, sizeof buffer, f));
    std::fclose(f);
  }
  return text;
}

// A process's state letter (R, S, T for stopped, ...), or 0 when it is gone.
char process_state(pid_t pid) {
  std::string stat = proc_file(std::to_string(pid), "stat");
  std::size_t close = stat.rfind(')');
  return close == std::string::npos || close + 2 >= stat.size() ? 0 : stat[close + 2];
}

// A signal sent is taken in its own time: on a busy machine the state may come a moment late.
bool reaches_state(pid_t pid, bool stopped) {
  return kt::eventually([&] { return (process_state(pid) == 'T') == stopped; });
}

// Kills a copy of this test left over by a failed check (never a process that took its number).
struct Reaper {
  pid_t pid;
  ~Reaper() {
    if (process_exists(pid) && proc_file(std::to_string(pid), "cmdline") == proc_file("self", "cmdline"))
      kill(pid, SIGKILL);
  }
};

// The leader waits for a child program (here a process that only sleeps and says when it
// is asked to repaint) and is ended by a signal: the child must end too, not go on drawing
// on the terminal given back.
pid_t start_leader_with_child(Pty& pty, std::string& bytes) {
  pid_t pid = pty.run([] {
    pc::terminal::start([] {});
    int ready[2];
    if (pipe(ready) != 0) _exit(1);
    pid_t child = fork();
    if (child == 0) {
      signal(SIGWINCH, [](int) { (void)!write(STDOUT_FILENO, "<repaint>", 9); });
      (void)!write(ready[1], "r", 1);
      for (;;) pause();
    }
    char byte;
    (void)!read(ready[0], &byte, 1);
    pc::terminal::set_child(child);
    pc::terminal::write_all("<child " + std::to_string(child) + " ready>");
    for (;;) pause();
  });
  pty.read_until(" ready>", pid, bytes);
  return static_cast<pid_t>(std::atoi(bytes.c_str() + bytes.find("<child ") + 7));
}

TEST(Terminal, AChildProgramEndsAndStopsWithTheLeader) {
  for (int signal_number : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(signal_number);
    Pty pty;
    std::string bytes;
    pid_t child = start_leader_with_child(pty, bytes);
    Reaper reaper{child};
    pid_t pid = pty.child;
    ASSERT_TRUE(process_exists(child));
    kill(pid, signal_number);
    pty.read_until("", pid, bytes);
    ASSERT_TRUE(WIFSIGNALED(pty.last_status));
    expect_given_back(bytes);
    EXPECT_FALSE(process_exists(child)) << "the child outlived the leader";
  }

  Pty pty;
  std::string bytes;
  pid_t child = start_leader_with_child(pty, bytes);
  Reaper reaper{child};
  kill(pty.child, SIGTSTP);
  pty.read_until("", pty.child, bytes);
  ASSERT_TRUE(WIFSTOPPED(pty.last_status));
  EXPECT_TRUE(reaches_state(child, true)) << "the child stops with the leader";
  kill(pty.child, SIGCONT);
  pty.read_until("<repaint>", pty.child, bytes);
  EXPECT_TRUE(reaches_state(child, false)) << "and goes on with it";
  EXPECT_LT(bytes.rfind("\x1b[?1049h"), bytes.find("<repaint>")) << "repainting the terminal set up again";
  kill(pty.child, SIGTERM);
  pty.read_until("", pty.child, bytes);
}

TEST(Terminal, AResizeWakesAWaitingRead) {
  Pty pty;
  pid_t pid = pty.run([] {
    pc::terminal::start([] {});
    pc::terminal::write_all("<ready>");
    std::array<uint8_t, 16> buffer;
    std::size_t n = pc::terminal::read_input(buffer, -1);
    pc::TerminalSize size = pc::terminal::size();
    bool resized = pc::terminal::take_resized();
    pc::terminal::write_all("<woken " + std::to_string(n) + " " + std::to_string(resized) + " " +
                            std::to_string(size.rows) + "x" + std::to_string(size.columns) + ">");
    std::exit(0);
  });
  std::string bytes;
  pty.read_until("<ready>", pid, bytes);
  winsize larger{30, 100, 0, 0};
  ioctl(pty.master, TIOCSWINSZ, &larger);
  kill(pid, SIGWINCH);
  pty.read_until("<woken", pid, bytes);
  pty.read_until("", pid, bytes);
  EXPECT_NE(bytes.find("<woken 0 1 30x100>"), std::string::npos) << bytes.substr(bytes.find("<woken"));
}

TEST(Terminal, StopGivesBackAndContinueSetsUpAgain) {
  Pty pty;
  pid_t pid = pty.run([] {
    bool continued = false;
    pc::terminal::start([&] { continued = true; });
    pc::terminal::write_all("<ready>");
    raise(SIGTSTP);
    std::array<uint8_t, 16> buffer;
    pc::terminal::read_input(buffer, 0);  // the continue handler runs on the next read
    pc::terminal::write_all(continued ? "<continued>" : "<not told>");
    while (pc::terminal::read_input(buffer, -1) == 0) {
    }
    std::exit(0);
  });
  std::string bytes;
  pty.read_until("<ready>", pid, bytes);
  pty.read_until("", pid, bytes);
  ASSERT_TRUE(WIFSTOPPED(pty.last_status));
  expect_given_back(bytes);
  EXPECT_TRUE(pty.termios_as_before());

  kill(pid, SIGCONT);
  pty.read_until("<continued>", pid, bytes);
  EXPECT_FALSE(pty.termios_as_before()) << "raw mode again";
  ASSERT_EQ(write(pty.master, "g", 1), 1);
  EXPECT_NE(bytes.find("\x1b[?1049h", bytes.find("\x1b[?1049l")), std::string::npos);
  pty.read_until("", pid, bytes);
  EXPECT_TRUE(WIFEXITED(pty.last_status));
  expect_given_back(bytes);
  EXPECT_TRUE(pty.termios_as_before());
}

}  // namespace
