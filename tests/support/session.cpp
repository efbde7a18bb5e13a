#include "session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "problemfolder.h"
#include "textread.h"

namespace fs = std::filesystem;

namespace kt {

namespace {

std::string slurp(int fd) {
  std::string text;
  char buf[4096];
  ssize_t n;
  while ((n = read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
  return text;
}

}  // namespace

std::string Screen::row(int r) const { return text(r, 0, 80); }

std::string Screen::text(int r, int c, int n) const {
  std::string s;
  for (int i = c; i < c + n && i < 80; ++i) s += glyph[r][i];
  return s;
}

bool Screen::contains(const std::string& utf8) const { return find(utf8).has_value(); }

std::optional<std::pair<int, int>> Screen::find(const std::string& utf8) const {
  auto want = utf8Glyphs(utf8);
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c + static_cast<int>(want.size()) <= 80; ++c) {
      bool same = true;
      for (std::size_t k = 0; k < want.size() && same; ++k) same = glyph[r][c + k] == want[k];
      if (same) return std::make_pair(r, c);
    }
  return std::nullopt;
}

std::optional<Screen> readScreen(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  auto read = readScreenFile(in);
  if (!read) return std::nullopt;
  return Screen{*read};
}

Sandbox::Sandbox(const fs::path& under) {
  std::random_device rd;
  for (int tries = 0; tries < 100; ++tries) {
    fs::path p = (under.empty() ? fs::temp_directory_path() : under) / ("kelvora-test-" + std::to_string(rd()));
    if (fs::create_directory(p)) {
      dir_ = p;
      return;
    }
  }
  throw std::runtime_error("cannot make a sandbox directory");
}

Sandbox::~Sandbox() {
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

void Sandbox::copyData() const { copyData({kProblemFolderFiles.begin(), kProblemFolderFiles.end()}); }

void Sandbox::copyData(const std::vector<std::string>& names) const {
  for (const auto& n : names) fs::copy_file(fs::path(KELVORA_DATA_DIR) / n, dir_ / n, fs::copy_options::overwrite_existing);
}

void Sandbox::write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string Sandbox::read(const std::string& name) const { return readFile(dir_ / name); }

Screen Sandbox::screen(const std::string& name) const {
  auto s = readScreen(path(name));
  EXPECT_TRUE(s.has_value()) << "no screen file " << name;
  return s.value_or(Screen{});
}

bool Sandbox::exists(const std::string& name) const { return fs::exists(dir_ / name); }

namespace {

RunResult run(const Sandbox& box, const std::string& exe, const std::vector<std::string>& args,
              const std::string& script, const std::vector<std::string>& env, int timeoutSeconds, const Limits& limits,
              const std::function<bool()>& until) {
  fs::path scriptFile = box.path(".script");
  box.write(".script", script);
  fs::path outFile = box.path(".out"), errFile = box.path(".err");

  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(box.dir().c_str()) != 0) _exit(126);
    int in = open(scriptFile.c_str(), O_RDONLY);
    int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    setpgid(0, 0);  // so a timeout ends the whole session, children included
    for (auto [resource, bytes] : {std::pair{RLIMIT_STACK, limits.stack}, std::pair{RLIMIT_FSIZE, limits.fileSize}}) {
      rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
      if (bytes > 0 && setrlimit(resource, &limit) != 0) _exit(126);
    }
    // Root keeps its user, so that the program is reached wherever the build lies, and
    // loses for good what lets it pass over permissions.
    if (limits.permissionsApply && geteuid() == 0)
      for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
        if (prctl(PR_CAPBSET_DROP, capability) != 0) _exit(126);
    for (const auto& e : env) putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> argv{const_cast<char*>(exe.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    _exit(127);
  }
  RunResult result;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  int status = 0;
  for (;;) {
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (std::chrono::steady_clock::now() > deadline || (until && until())) {
      kill(-pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    usleep(2000);
  }
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  int fo = open(outFile.c_str(), O_RDONLY), fe = open(errFile.c_str(), O_RDONLY);
  if (fo >= 0) { result.out = slurp(fo); close(fo); }
  if (fe >= 0) { result.err = slurp(fe); close(fe); }
  fs::remove(scriptFile);
  fs::remove(outFile);
  fs::remove(errFile);
  return result;
}

}  // namespace

RunResult runSession(const Sandbox& box, const std::string& program, const std::vector<std::string>& args,
                     const std::string& script, const std::vector<std::string>& env, int timeoutSeconds,
                     const Limits& limits) {
  return run(box, std::string(KELVORA_BIN_DIR) + "/" + program, args, script, env, timeoutSeconds, limits, {});
}

RunResult runTool(const Sandbox& box, const std::string& executable, const std::vector<std::string>& args,
                  int timeoutSeconds) {
  return run(box, executable, args, "", {}, timeoutSeconds, {}, {});
}

std::optional<std::string> toolOnPath(const std::vector<std::string>& names) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "/usr/bin:/bin");
  std::vector<std::string> folders;
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty()) folders.push_back(dir);
  for (const std::string& name : names)
    for (const std::string& dir : folders)
      if (access((dir + "/" + name).c_str(), X_OK) == 0) return dir + "/" + name;
  return std::nullopt;
}

RunResult runSessionUntil(const Sandbox& box, const std::string& program, const std::vector<std::string>& args,
                          const std::string& script, const std::function<bool()>& until, int timeoutSeconds) {
  return run(box, std::string(KELVORA_BIN_DIR) + "/" + program, args, script, {}, timeoutSeconds, {}, until);
}

std::string dos(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

std::string numberedLines(int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) s += "line " + std::to_string(i) + "\n";
  return s;
}

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "";
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> linesOf(const std::string& text) {
  const auto lines = partsOf(text, '\n');
  return {lines.begin(), lines.end()};
}

}  // namespace kt
