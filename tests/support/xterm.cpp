/*
 * Runs an xterm on a virtual X server and works it from outside with command line tools. The
 * constructor brings up the server and learns its display number; start() then opens the terminal
 * and finds its window, which screenshot() needs, while program() searches below the terminal's
 * process. When the server fails, the reason is kept and start() returns false at once. Both
 * long-lived processes are children, ended terminal first.
 */
#include "xterm.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "session.h"
#include "wait.h"

namespace kt {

namespace {

// Milliseconds to wait for output from the server, counted afresh for each piece that arrives.
constexpr int kServerStartMs = 10000;

// Runs argv in a child whose standard output goes to `out` (-1: as ours), its standard
// error to `err`, with the variables added; the child ends with the test run.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, int out, int err,
            int keep = -1) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  // This setting outlives the exec, so the program gets SIGTERM even when the tests die without
  // running a destructor.
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (out >= 0) dup2(out, STDOUT_FILENO);
  if (err >= 0) dup2(err, STDERR_FILENO);
  // An inherited write end of a pipe would keep its reader from ever seeing the end of file. Only
  // `keep` stays open, for a program that is told a descriptor by number.
  for (int fd = 3; fd < 256; ++fd)
    if (fd != keep) close(fd);
  for (const std::string& entry : env) putenv(const_cast<char*>(entry.c_str()));
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

// The pid is set to -1 after the wait, so a second call does nothing and cannot signal a later
// process with the same number.
void end(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  pid = -1;
}

}  // namespace

Xterm::Xterm(const std::filesystem::path& dir) : dir_(dir) {
  int ready[2];
  if (pipe(ready) != 0) {
    unavailable_ = "no pipe";
    return;
  }
  const int log = open((dir_ / "xvfb.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // No lock file and no socket in the file system: nothing outside this folder is written,
  // and the server finds a display number of its own.
  server_ = spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-nolock", "-nolisten", "tcp", "-nolisten", "unix",
                   "-noreset", "-screen", "0", "1024x768x24"},
                  {}, log, log, ready[1]);
  // With the parent's copy closed, a server that dies early shows as end of file below instead of
  // using up the whole wait.
  close(ready[1]);
  if (log >= 0) close(log);
  std::string number;
  pollfd in{ready[0], POLLIN, 0};
  char buffer[16];
  // The number may come in pieces; only the line end shows that it is complete. "7\n" becomes the
  // display ":7".
  while (number.find('\n') == std::string::npos && poll(&in, 1, kServerStartMs) > 0) {
    const ssize_t n = read(ready[0], buffer, sizeof buffer);
    if (n <= 0) break;
    number.append(buffer, static_cast<std::size_t>(n));
  }
  close(ready[0]);
  if (number.find('\n') == std::string::npos) {
    unavailable_ = "the X server (Xvfb) did not start";
    end(server_);
    return;
  }
  display_ = ":" + number.substr(0, number.find('\n'));
}

Xterm::~Xterm() {
  end(terminal_);
  end(server_);
}

bool Xterm::run(const std::vector<std::string>& argv, std::string* out) const {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return false;
  const pid_t pid = spawn(argv, {"DISPLAY=" + display_}, pipe_ends[1], -1);
  close(pipe_ends[1]);
  std::string text;
  char buffer[512];
  // The output is read to its end before the wait, since a tool blocked on a full pipe would never
  // exit.
  for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  close(pipe_ends[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (out) *out = text;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool Xterm::start(const std::string& shellCommand, const std::vector<std::string>& env) {
  if (!unavailable_.empty()) return false;
  std::vector<std::string> variables = env;
  variables.push_back("DISPLAY=" + display_);
  auto start_terminal = [&] {
    const int log = open((dir_ / "xterm.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    terminal_ = spawn({"xterm", "-ti", "vt340", "-fn", "8x16", "-b", "0", "-bw", "0", "-geometry", "80x25+0+0", "-e",
                       "sh", "-c", shellCommand},
                      variables, log, log);
    if (log >= 0) close(log);
  };
  start_terminal();
  // The window, once it is shown and takes the keys (a search that waits would wait for
  // ever for none). A terminal that could not reach the new server yet is started again.
  const bool shown = eventually([&] {
    // Without blocking, this also reaps a terminal that has ended, and its replacement is looked
    // for in the same round.
    if (waitpid(terminal_, nullptr, WNOHANG) == terminal_) start_terminal();
    std::string found;
    if (!run({"xdotool", "search", "--onlyvisible", "--class", "xterm"}, &found) || found.empty()) return false;
    // The search prints one window on each line, and the first is taken.
    window_ = found.substr(0, found.find('\n'));
    // The keys are sent without naming a window, so they reach whichever has the focus.
    return run({"xdotool", "windowfocus", "--sync", window_});
  });
  if (!shown)
    std::fprintf(stderr, "xterm on %s: window %s not shown; %s; %s\n", display_.c_str(), window_.c_str(),
                 readFile(dir_ / "xvfb.log").c_str(), readFile(dir_ / "xterm.log").c_str());
  return shown;
}

void Xterm::keys(const std::string& names) const { run({"xdotool", "key", "--delay", "30", names}); }

bool Xterm::screenshot(const std::filesystem::path& png) const {
  if (window_.empty()) return false;
  const std::filesystem::path dump = png.string() + ".xwd";
  // The old picture goes first, so a failed attempt cannot leave an earlier one to be taken for
  // the new.
  std::filesystem::remove(png);
  const bool made = run({"xwd", "-silent", "-id", window_, "-out", dump.string()}) &&
                    run({"convert-im6.q16", "xwd:" + dump.string(), "png:" + png.string()});
  std::filesystem::remove(dump);
  return made;
}

namespace {

pid_t parent_of(pid_t pid) {
  std::string stat;
  std::getline(std::ifstream("/proc/" + std::to_string(pid) + "/stat"), stat);
  // The line looks like "12 (name) S 7 ...", and the name may itself hold blanks and brackets,
  // hence the search for the last ") ". Four characters on, past the state letter, stands the
  // parent, here 7. A process already gone gives 0.
  const std::size_t close = stat.rfind(") ");
  return close == std::string::npos ? 0 : std::atoi(stat.c_str() + close + 4);
}

}  // namespace

pid_t Xterm::program(const std::string& name) const {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const pid_t pid = std::atoi(entry.path().filename().c_str());
    std::string command;
    // Entries that are not processes turn into 0 and are skipped. The kernel cuts the name in comm
    // to 15 characters, so the wanted name is cut alike.
    if (pid <= 0 || !std::getline(std::ifstream(entry.path() / "comm"), command) || command != name.substr(0, 15)) continue;
    // The program may be a grandchild of the terminal, below the shell, so the whole line of
    // parents is climbed.
    for (pid_t up = parent_of(pid); up > 1; up = parent_of(up))
      if (up == terminal_) return pid;
  }
  return -1;
}

}  // namespace kt
