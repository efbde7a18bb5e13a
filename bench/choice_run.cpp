// A whole choice, headless, as the suite runs it: the sample choice on a memory file system
// (tmpfs) and on the disk, this build beside another (today's, say), and how the time grows
// with the problem, from 2 alternatives on 3 criteria to 10 on 10.
//
//   choice_run [OTHER_BIN_DIR] [RUNS]      (RUNS: 20)
//
// The sample choice follows kChoiceKeys. For a made-up problem the keys are found first by
// playing it screen by screen (the pair by F5, every ranking completed, the first side
// preferred, every proven worse one dropped); that script is then timed like the sample.

#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "harness.h"
#include "session.h"

namespace {

using namespace bench;

struct Run {
  double wall_ms = 0, cpu_ms = 0;
  int status = -1;
};

std::string join(const std::vector<std::string>& keys) {
  std::string out;
  for (const auto& k : keys) out += k + "\n";
  return out;
}

void write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// kelvora (with the options) with the script on standard input and no terminal, in dir.
Run run_headless(const fs::path& bin, const fs::path& dir, const std::string& script,
                 const std::vector<std::string>& options = {}) {
  const std::string program = (bin / "kelvora").string();
  std::vector<const char*> argv{"kelvora"};
  for (const std::string& option : options) argv.push_back(option.c_str());
  argv.push_back(nullptr);
  write_file(dir / ".script", script);
  auto start = Clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    int in = open((dir / ".script").c_str(), O_RDONLY);
    int out = open((dir / ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || chdir(dir.c_str()) != 0) _exit(126);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
    execv(program.c_str(), const_cast<char* const*>(argv.data()));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  Run run;
  run.wall_ms = ms_since(start);
  run.cpu_ms = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
               static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

// A problem of n alternatives on m criteria, the grades drawn at random (no two alike).
void make_problem(const kt::Sandbox& dir, int n, int m, unsigned seed) {
  dir.copyData();
  std::ostringstream criteria, alternatives;
  for (int j = 0; j < m; ++j) {
    if (j) criteria << "\r\n";
    criteria << "What criterion " << j + 1 << " measures.\r\n\r\nCrit " << j + 1 << "\r\n-\r\n";
    for (int v = 1; v <= 5; ++v) criteria << "value " << v << " of " << j + 1 << "\r\n";
  }
  std::mt19937 random(seed);
  std::vector<std::string> seen;
  for (int i = 0; i < n; ++i) {
    std::string grades;
    do {
      grades.clear();
      for (int j = 0; j < m; ++j) grades += std::string(j ? " " : "") + static_cast<char>('1' + random() % 5);
    } while (std::find(seen.begin(), seen.end(), grades) != seen.end());
    seen.push_back(grades);
    alternatives << "Alternative number " << i + 1 << ".\r\n\r\nAlt " << i + 1 << "\r\n\r\n" << grades << "\r\n\r\n";
  }
  write_file(dir.path("kelvattr.dat"), criteria.str());
  write_file(dir.path("kelvalt.dat"), alternatives.str());
}

struct Found {
  std::vector<std::string> keys;
  int starts = 2;  // kelvora and its introduction
  bool ended = false;
};

// Plays the choice screen by screen and notes the keys (and the programs it went through).
Found find_keys(const fs::path& bin, const fs::path& dir) {
  int script[2];
  if (pipe(script) != 0) std::abort();
  pid_t pid = fork();
  if (pid == 0) {
    int out = open((dir / ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || chdir(dir.c_str()) != 0) _exit(126);
    dup2(script[0], STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
    close(script[1]);
    execl((bin / "kelvora").c_str(), "kelvora", nullptr);
    _exit(127);
  }
  close(script[0]);
  Found found;
  auto send = [&](const std::string& key) {
    found.keys.push_back(key);
    std::string line = key + "\n";
    if (write(script[1], line.data(), line.size()) < 0) found.ended = true;
  };
  send("Enter");  // the introduction
  send("Left");   // Choice, Start a new choice
  send("Enter");
  std::string stage;
  for (int step = 0; step < 2000 && !found.ended; ++step) {
    fs::path file = dir / ("s" + std::to_string(step) + ".txt");
    std::string ask = "@screen " + file.string() + "\n";
    if (write(script[1], ask.data(), ask.size()) < 0) break;
    auto start = Clock::now();
    while (!fs::exists(file) && ms_since(start) < 5000) std::this_thread::sleep_for(std::chrono::microseconds(200));
    auto screen = kt::readScreen(file);
    if (!screen) break;
    fs::remove(file);
    auto has = [&](const char* text) { return screen->contains(text); };
    std::string now = has("TWO ALTERNATIVES") || has("Two Alternatives") ? "selection"
                      : has("Ranking of disadvantages")                  ? "ranking"
                      : has("Compare two")                               ? "comparison"
                                                                         : "other";
    if (now != stage && now != "other") ++found.starts;
    stage = now;
    if (has("YOU HAVE FINISHED THE CHOICE")) {
      send("Space");
      send("Esc");
      found.ended = true;
    } else if (has("Would You like to abolish")) {
      send("Space");
    } else if (has("Would You like continue ranking")) {
      send("\"n\"");
    } else if (has("Compare two reference")) {
      send("Left");
      send("Enter");
    } else if (now == "ranking") {
      send("F10");
    } else if (now == "selection") {
      send(has("You've choosed two") ? "F10" : "F5");
    } else {
      std::fprintf(stderr, "a screen the player does not know:\n");
      for (int r = 0; r < 25; ++r) std::fprintf(stderr, "%s\n", screen->row(r).c_str());
      break;
    }
  }
  close(script[1]);
  int status = 0;
  waitpid(pid, &status, 0);
  found.ended = found.ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return found;
}

// Medians of runs of the script on a fresh copy of the problem each time, the builds in turn.
std::vector<Run> time_builds(const std::vector<fs::path>& bins, const fs::path& base, const std::string& script,
                             int runs, int n, int m) {
  std::vector<std::vector<double>> wall(bins.size()), cpu(bins.size());
  std::vector<Run> result(bins.size());
  for (int i = 0; i < runs; ++i)
    for (std::size_t b = 0; b < bins.size(); ++b) {
      kt::Sandbox dir(base);
      if (n) {
        make_problem(dir, n, m, 1);
      } else {
        dir.copyData();
      }
      Run run = run_headless(bins[b], dir.dir(), script);
      wall[b].push_back(run.wall_ms);
      cpu[b].push_back(run.cpu_ms);
      if (run.status != 0) result[b].status = run.status;
    }
  for (std::size_t b = 0; b < bins.size(); ++b) {
    result[b].wall_ms = median(wall[b]);
    result[b].cpu_ms = median(cpu[b]);
    if (result[b].status == -1) result[b].status = 0;
  }
  return result;
}

// Near the end of a 10 x 10 choice, just after an answer: what a take-back of it costs (the
// run with F5 against the same run without), and what --resume of the choice stopped
// there takes to reach its question and leave (against a start that leaves at once).
// Headless, so no frame is drawn; where a terminal shows it, one frame more (well under a
// millisecond).
void take_back_and_resume(const fs::path& bin, int runs) {
  kt::Sandbox probe("/dev/shm");
  make_problem(probe, 10, 10, 1);
  Found found = find_keys(bin, probe.dir());
  std::size_t cut = 0;  // after the last answer that a question follows
  for (std::size_t i = 0; i + 2 < found.keys.size(); ++i)
    if (found.keys[i] == "Enter" && found.keys[i + 1] == "Left" && found.keys[i + 2] == "Enter") cut = i + 1;
  if (!found.ended || cut == 0) {
    std::printf("10x10: no answer followed by a question\n");
    return;
  }
  const std::vector<std::string> before(found.keys.begin(), found.keys.begin() + cut);
  auto timed = [&](const std::vector<std::string>& keys, const std::vector<std::string>& options, bool stopped) {
    std::vector<double> wall, cpu;
    for (int i = 0; i < runs; ++i) {
      kt::Sandbox dir("/dev/shm");
      make_problem(dir, 10, 10, 1);
      if (stopped && run_headless(bin, dir.dir(), join(before) + "F7\nEsc\n").status != 0) std::abort();
      Run run = run_headless(bin, dir.dir(), join(keys), options);
      if (run.status != 0) std::abort();
      wall.push_back(run.wall_ms);
      cpu.push_back(run.cpu_ms);
    }
    return std::pair{median(wall), median(cpu)};
  };
  std::vector<std::string> leave = before, back = before;
  leave.insert(leave.end(), {"F7", "Esc"});
  back.insert(back.end(), {"F5", "F7", "Esc"});
  const auto plain = timed(leave, {}, false), taken = timed(back, {}, false);
  const auto resumed = timed({"F7", "Esc"}, {"--resume"}, true), start = timed({"Enter", "Esc"}, {}, false);
  std::printf("\nNear the end of a 10 x 10 choice (%zu keys before the take-back), tmpfs, median of %d runs\n", cut, runs);
  std::printf("%-44s %10s %10s\n", "", "wall ms", "CPU ms");
  std::printf("%-44s %10.2f %10.2f\n", "the choice to there, F7, Esc", plain.first, plain.second);
  std::printf("%-44s %10.2f %10.2f\n", "the same with F5 before F7", taken.first, taken.second);
  std::printf("%-44s %10.2f %10.2f\n", "  the take-back", taken.first - plain.first, taken.second - plain.second);
  std::printf("%-44s %10.2f %10.2f\n", "kelvora --resume of it, F7, Esc", resumed.first, resumed.second);
  std::printf("%-44s %10.2f %10.2f\n", "kelvora, Enter, Esc", start.first, start.second);
  std::printf("%-44s %10.2f %10.2f\n", "  the resume's replay", resumed.first - start.first, resumed.second - start.second);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<fs::path> bins{own_bin_dir()};
  if (argc > 1 && std::string_view(argv[1]) != "-") bins.push_back(fs::absolute(argv[1]));
  int runs = argc > 2 ? std::atoi(argv[2]) : 20;
  const std::vector<std::pair<const char*, fs::path>> places = {{"tmpfs", "/dev/shm"}, {"disk", bench_dir()}};

  std::printf("The sample choice (%zu keys, 18 program starts), headless, median of %d runs\n", kChoiceKeys.size(), runs);
  std::printf("%-6s %-40s %10s %10s %7s\n", "where", "build", "wall ms", "CPU ms", "status");
  for (const auto& [name, base] : places) {
    auto results = time_builds(bins, base, join(kChoiceKeys), runs, 0, 0);
    for (std::size_t b = 0; b < bins.size(); ++b)
      std::printf("%-6s %-40s %10.2f %10.2f %7d\n", name, bins[b].parent_path().filename().string().c_str(),
                  results[b].wall_ms, results[b].cpu_ms, results[b].status);
    if (bins.size() > 1)
      std::printf("%-6s %-40s %10.2f %10.2f\n", name, "ratio (this build / the other)", results[0].wall_ms / results[1].wall_ms,
                  results[0].cpu_ms / results[1].cpu_ms);
  }

  std::printf("\nGrowth with the problem (tmpfs), median of %d runs\n", runs);
  std::printf("%-7s %6s %7s %10s %10s %14s", "problem", "keys", "starts", "wall ms", "CPU ms", "ms per start");
  if (bins.size() > 1) std::printf(" %10s", "other ms");
  std::printf("\n");
  for (auto [n, m] : std::vector<std::pair<int, int>>{{2, 3}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {8, 8}, {10, 10}}) {
    kt::Sandbox probe("/dev/shm");
    make_problem(probe, n, m, 1);
    Found found = find_keys(bins[0], probe.dir());
    if (!found.ended) {
      std::printf("%dx%d: the choice did not come to its end\n", n, m);
      continue;
    }
    auto results = time_builds(bins, "/dev/shm", join(found.keys), runs, n, m);
    std::printf("%2dx%-4d %6zu %7d %10.2f %10.2f %14.2f", n, m, found.keys.size(), found.starts, results[0].wall_ms,
                results[0].cpu_ms, results[0].wall_ms / found.starts);
    if (bins.size() > 1) std::printf(" %10.2f", results[1].wall_ms);
    std::printf("\n");
  }
  take_back_and_resume(bins[0], runs);
  return 0;
}
