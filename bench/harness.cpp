/*
 * Runs a program as a child process on a new pseudo-terminal, then feeds it keys, collects what it
 * prints and measures its cost. The constructor forks and starts the child, and everything read
 * from the terminal is appended to `output`, which the waiting methods search from an offset the
 * caller noted earlier. Questions found in the new bytes are answered during reading, so a child
 * waiting for an answer gets on only while someone reads. finish() comes last: it reads to the
 * end, reaps the child and fills in the CPU and memory figures.
 */
#include "harness.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cerrno>
#include <functional>
#include <stdexcept>

namespace bench {

const std::vector<std::string> kSessionKeys = {"Enter", "Down", "Right", "Right", "Enter", "Down", "Ins", "F1", "Esc",
                                               "F5",    "F10",  "F1",    "Esc",   "Right", "F7",   "Esc"};

const std::vector<std::string> kChoiceKeys = {
    "Enter", "Left", "Enter",                                                            // intro, Choice, Start
    "F5", "F10", "F10", "\"n\"", "Left", "Enter", "Left", "Enter", "Space",              // round 1
    "F5", "F10", "F10", "\"n\"", "Left", "Enter", "Left", "Enter", "Left", "Enter", "Space",
    "F5", "F10", "F10", "\"n\"", "Left", "Enter", "Left", "Enter", "Space",
    "F5", "F10", "F10", "\"n\"", "Left", "Enter", "Space",
    "F5", "F10", "F10", "\"n\"", "Left", "Enter", "Left", "Enter", "Space",
    "Space", "Esc"};                                                                     // the winner, out

// The link names the running binary itself, so the result depends neither on the current directory
// nor on how the program was called.
fs::path bench_dir() { return fs::read_symlink("/proc/self/exe").parent_path(); }
fs::path own_bin_dir() { return bench_dir().parent_path() / "bin"; }
PtyProgram::PtyProgram(const fs::path& program, const std::vector<std::string>& args, const fs::path& dir, int input,
                       const Env& env, bool own_peak, Questions questions)
    : traced_(own_peak), answers_(questions == Questions::answered) {
  int slave = -1;
  // Rows come first, then columns; the two zeros leave the size in pixels unset.
  winsize size{25, 80, 0, 0};
  if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0) throw std::runtime_error("no pseudo-terminal");
  std::string errors = (dir / ".stderr").string();
  pid_ = fork();
  if (pid_ == 0) {
    // A new session has no controlling terminal yet, which is what lets the TIOCSCTTY below give
    // it this one.
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    dup2(input >= 0 ? input : slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    // Opened before chdir, so a relative `dir` still resolves from the parent's directory.
    // Appending keeps the messages of earlier runs in the same folder.
    int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (err >= 0) dup2(err, STDERR_FILENO);
    // _exit, unlike exit, neither runs the parent's exit handlers nor flushes its copied stdio
    // buffers a second time.
    if (chdir(dir.c_str()) != 0) _exit(126);
    for (const auto& [name, value] : env.set) {
      if (value.empty()) {
        unsetenv(name.c_str());
      } else {
        setenv(name.c_str(), value.c_str(), 1);
      }
    }
    std::vector<std::string> all{program.filename().string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Makes the execv below stop the child with SIGTRAP, the stop the parent waits for after the
    // fork.
    if (own_peak) ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    // Runs after chdir, so a relative `program` would be looked up from `dir`; callers pass an
    // absolute path.
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  // While the parent held this end open, reading the master would never report that the program
  // had closed the terminal.
  close(slave);
  int status = 0;
  // A traced program stops once it has started; from then on it also stops as it ends.
  if (traced_ && waitpid(pid_, &status, 0) == pid_ && WIFSTOPPED(status)) {
    ptrace(PTRACE_SETOPTIONS, pid_, nullptr, PTRACE_O_TRACEEXIT);
    ptrace(PTRACE_CONT, pid_, nullptr, 0);
  }
  // Lets drain() stop when nothing is left instead of blocking.
  fcntl(master_, F_SETFL, O_NONBLOCK);
}

// After finish() pid_ is -1 and only the master is closed; a program left unfinished is killed and
// reaped here, so no zombie stays.
PtyProgram::~PtyProgram() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  close(master_);
}

namespace {

constexpr std::string_view kSyncOn = "\x1b[?2026h", kSyncOff = "\x1b[?2026l";
constexpr auto kSilence = std::chrono::seconds(10);  // a program this quiet has hung

}  // namespace

// False means the terminal is closed. A timeout also returns true, so callers compare
// output.size() to learn whether anything came.
bool PtyProgram::read_some(int timeout_ms) {
  if (closed_) return false;
  pollfd in{master_, POLLIN, 0};
  if (poll(&in, 1, timeout_ms) <= 0) return true;
  char buffer[16384];
  ssize_t n = read(master_, buffer, sizeof buffer);
  if (n > 0) {
    const std::size_t before = output.size();
    output.append(buffer, static_cast<std::size_t>(n));
    answer_questions(before);
  } else if (n == 0 || errno != EAGAIN) {
    closed_ = true;  // EIO: every holder of the terminal has closed it
  }
  return !closed_;
}

// The questions a program asks its terminal, as a terminal answers them: the leader's
// device attributes at its start, the cursor's place with which it drains the last answers
// on its way out.
void PtyProgram::answer_questions(std::size_t new_from) {
  if (!answers_) return;
  static constexpr std::pair<std::string_view, std::string_view> kAnswers[] = {
      {"\x1b[c", "\x1b[?62;22c"},  // a VT220 with colour
      {"\x1b[6n", "\x1b[1;1R"},
  };
  for (auto [question, answer] : kAnswers) {
    // A question may be split between two reads. For the four bytes of the cursor question the
    // overlap is 3: with new_from 100 the search starts at 97, which finds one ending in the first
    // new byte but not one that ended at 99 and was answered before.
    const std::size_t overlap = question.size() - 1;
    for (std::size_t at = output.find(question, new_from > overlap ? new_from - overlap : 0); at != std::string::npos;
         at = output.find(question, at + 1))
      if (write(master_, answer.data(), answer.size()) < 0) return;  // a program gone meanwhile hears none
  }
}

void PtyProgram::type(std::string_view keys) {
  if (write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
    throw std::runtime_error("the terminal took no keys");
}

std::size_t PtyProgram::drain() {
  std::size_t before = output.size();
  char buffer[16384];
  for (;;) {
    ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) break;
    const std::size_t from = output.size();
    output.append(buffer, static_cast<std::size_t>(n));
    answer_questions(from);
  }
  return output.size() - before;
}

// The condition is tested before each read, so text already in `output` costs no wait. The silence
// is counted from the last byte received, so a slow program that keeps printing is not given up.
bool PtyProgram::read_while(const std::function<bool()>& waiting) {
  auto heard = Clock::now();
  while (waiting()) {
    const std::size_t before = output.size();
    if (!read_some(50)) return false;
    if (output.size() > before) {
      heard = Clock::now();
    } else if (Clock::now() - heard > kSilence) {
      return false;
    }
  }
  return true;
}

// Searches again from `from` after each read, so a text that arrives in pieces is still found.
bool PtyProgram::read_until(std::string_view text, std::size_t from) {
  return read_while([&] { return output.find(text, std::min(from, output.size())) == std::string::npos; });
}

bool PtyProgram::read_frame(std::size_t from) {
  if (!read_while([&] { return output.size() <= from; })) return false;
  return output.compare(from, kSyncOn.size(), kSyncOn) != 0 || read_until(kSyncOff, from);
}

namespace {

// VmHWM of a process that is still there.
long peak_of(pid_t pid) {
  // Must be read before the process has given up its memory, hence the call at the exit stop; 0
  // means that no figure was found.
  FILE* status = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
  if (!status) return 0;
  char line[256];
  long kb = 0;
  while (std::fgets(line, sizeof line, status))
    if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
  std::fclose(status);
  return kb;
}

}  // namespace

// Reads the terminal while the program runs, passing on the signals it is sent, and notes
// its peak memory when it stops on its way out.
int PtyProgram::finish_traced(rusage& usage) {
  int status = 0;
  for (;;) {
    // Keeps emptying the terminal, since a program blocked on a full one would never reach its
    // exit.
    read_some(5);
    pid_t got = wait4(pid_, &status, WNOHANG, &usage);
    if (got == 0) continue;
    if (got < 0 || !WIFSTOPPED(status)) break;
    int signal = WSTOPSIG(status);
    // An event stop carries the event number above the signal: SIGTRAP is 5 and the exit event 6,
    // so the value is 0x605. This SIGTRAP comes from tracing and is not passed on.
    if (status >> 8 == (SIGTRAP | PTRACE_EVENT_EXIT << 8)) {
      own_peak_kb = peak_of(pid_);
      signal = 0;
    }
    ptrace(PTRACE_CONT, pid_, nullptr, signal);
  }
  while (read_some(50)) {
  }
  return status;
}

int PtyProgram::finish() {
  rusage usage{};
  int status = 0;
  if (traced_) {
    status = finish_traced(usage);
  } else {
    // The condition never turns false, so this ends only by the terminal closing or by the silence
    // limit.
    read_while([] { return true; });
    if (!closed_) kill(pid_, SIGKILL);  // hung
    wait4(pid_, &status, 0, &usage);
  }
  // Keeps the destructor from signalling a process number that may by now belong to another
  // process.
  pid_ = -1;
  // Seconds and microseconds both become milliseconds: 1 s and 250000 us give 1250.
  cpu_ms = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
  max_rss_kb = usage.ru_maxrss;
  // A program killed by SIGKILL, signal 9, gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Takes a copy because it sorts. An even count averages the middle two, so 4, 1, 3, 2 gives 2.5;
// no values give 0.
double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  std::size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

}  // namespace bench
