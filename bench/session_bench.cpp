// The whole way through a real program on a pseudo-terminal: from its start to its first
// screen, and a key from the terminal's bytes through the decoder, the program and the
// presenter to the frame it sends back. Real time is the benchmark's time; the program's
// own CPU time is the counter `program_cpu_us`.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "session.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFrameEnd = "\x1b[?2026l";

fs::path bin_dir() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin"; }

// A fresh copy of the sample problem, with the working set the stage programs read.
struct ProblemDir : kt::Sandbox {
  ProblemDir() {
    copyData();
    fs::copy_file(path("kelvalt.dat"), path("kelvalt1.dat"));
  }
};

struct Pty {
  int master = -1, slave = -1;
  Pty() {
    winsize size{25, 80, 0, 0};
    if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) std::abort();
  }
  ~Pty() {
    close(master);
    if (slave >= 0) close(slave);
  }
};

// Starts bin/<program> in dir with standard output on the terminal and standard input
// from `input` (the terminal itself, or a script).
pid_t start(const std::string& program, const fs::path& dir, int input, int terminal) {
  std::string path = (bin_dir() / program).string();
  pid_t pid = fork();
  if (pid == 0) {
    setsid();
    dup2(input, STDIN_FILENO);
    dup2(terminal, STDOUT_FILENO);
    if (chdir(dir.c_str()) != 0) _exit(126);
    // The error stream stays in the problem's own folder, removed with it.
    int errors = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (errors >= 0) dup2(errors, STDERR_FILENO);
    execl(path.c_str(), program.c_str(), nullptr);
    _exit(127);
  }
  return pid;
}

// Reads the terminal until `until` has come after `from`, or the program has ended;
// returns the bytes read.
std::size_t read_terminal(int master, std::string& all, std::size_t from, std::string_view until, pid_t pid) {
  std::size_t before = all.size();
  for (;;) {
    if (!until.empty() && all.find(until, from) != std::string::npos) break;
    pollfd in{master, POLLIN, 0};
    if (poll(&in, 1, 1) > 0) {
      char buffer[8192];
      ssize_t n = read(master, buffer, sizeof buffer);
      if (n > 0) {
        all.append(buffer, static_cast<std::size_t>(n));
        continue;
      }
    }
    siginfo_t ended{};  // looked at, not reaped: the caller takes its resource use
    if (until.empty() && waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
        ended.si_pid == pid)
      break;
  }
  return all.size() - before;
}

// A program's CPU time so far, in nanoseconds.
double cpu_ns(pid_t pid) {
  std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
  double runtime = 0;
  schedstat >> runtime;
  return runtime;
}

// Started with an empty key script: the program shows its first screen when it asks for
// its first key, finds the script ended and leaves.
void BM_FirstScreen(benchmark::State& state, const char* program) {
  ProblemDir problem;
  double cpu_us = 0, bytes = 0;
  for (auto _ : state) {
    Pty pty;
    int script[2];
    if (pipe(script) != 0) std::abort();
    close(script[1]);
    auto begin = std::chrono::steady_clock::now();
    pid_t pid = start(program, problem.dir(), script[0], pty.slave);
    close(script[0]);
    std::string all;
    bytes += static_cast<double>(read_terminal(pty.master, all, 0, {}, pid));
    rusage usage{};
    int status = 0;
    wait4(pid, &status, 0, &usage);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    cpu_us += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e6 +
              static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
  }
  state.counters["program_cpu_us"] = benchmark::Counter(cpu_us, benchmark::Counter::kAvgIterations);
  state.counters["bytes"] = benchmark::Counter(bytes, benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_FirstScreen, kelvora2, "kelvora2")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstScreen, kelvora1, "kelvora1")->UseManualTime()->Unit(benchmark::kMillisecond);

// The list of alternatives in the best-pair screen: Down and Up in turn, as xterm sends
// them; each moves the bar and shows another alternative's description.
void BM_KeyPressAnswered(benchmark::State& state) {
  ProblemDir problem;
  Pty pty;
  pid_t pid = start("kelvora2", problem.dir(), pty.slave, pty.slave);
  close(pty.slave);
  pty.slave = -1;
  std::string all;
  read_terminal(pty.master, all, 0, kFrameEnd, pid);
  double cpu_before = cpu_ns(pid), bytes = 0;
  bool down = true;
  for (auto _ : state) {
    std::string_view key = down ? "\x1b[B" : "\x1b[A";
    down = !down;
    std::size_t from = all.size();
    if (write(pty.master, key.data(), key.size()) != static_cast<ssize_t>(key.size())) std::abort();
    bytes += static_cast<double>(read_terminal(pty.master, all, from, kFrameEnd, pid));
    if (all.size() > (1 << 20)) all.clear();
  }
  state.counters["program_cpu_us"] = benchmark::Counter((cpu_ns(pid) - cpu_before) / 1000, benchmark::Counter::kAvgIterations);
  state.counters["bytes"] = benchmark::Counter(bytes, benchmark::Counter::kAvgIterations);
  kill(pid, SIGTERM);
  read_terminal(pty.master, all, all.size(), {}, pid);
  waitpid(pid, nullptr, 0);
}
BENCHMARK(BM_KeyPressAnswered)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
