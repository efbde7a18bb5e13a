#include "pseudoterminal.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "wait.h"

namespace kt {

Pty::Pty(const std::string& program, const std::vector<std::string>& args, const std::string& dir,
         const termios* settings) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  pid_ = forkpty(&master_, nullptr, settings, &size);
  if (pid_ == 0) {
    // A program ended by a crash signal leaves no core, in the folder or anywhere else.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(126);
    const std::string path = std::string(KELVORA_BIN_DIR) + "/" + program;
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(path.c_str(), argv.data());
    _exit(127);
  }
}

Pty::~Pty() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
}

bool Pty::readSome(int timeoutMs) {
  pollfd p{master_, POLLIN, 0};
  if (poll(&p, 1, timeoutMs) <= 0) return true;
  char buf[4096];
  ssize_t n = read(master_, buf, sizeof buf);
  if (n <= 0) return false;  // the program closed the terminal
  output.append(buf, static_cast<std::size_t>(n));
  return true;
}

bool Pty::readUntil(const std::string& text) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kPatienceSeconds);
  while (output.find(text, from_) == std::string::npos)
    if (std::chrono::steady_clock::now() > deadline || !readSome(100)) return false;
  from_ = output.find(text, from_) + text.size();
  return true;
}

void Pty::readToEnd() {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kPatienceSeconds);
  while (std::chrono::steady_clock::now() < deadline && readSome(100)) {
  }
}

void Pty::type(const std::string& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

std::optional<std::string> textAfterTheEnd(const std::string& output) {
  const std::size_t left = output.rfind("\x1b[?1049l");
  if (left == std::string::npos) return std::nullopt;
  std::string text;
  for (std::size_t i = left; i < output.size(); ++i) {
    if (output[i] == '\x1b' && i + 1 < output.size() && output[i + 1] == '[') {
      i += 2;
      while (i < output.size() && (output[i] < 0x40 || output[i] > 0x7E)) ++i;
    } else if (output[i] != '\r' && output[i] != '\n') {
      text += output[i];
    }
  }
  return text;
}

pid_t childOf(pid_t parent, const std::string& name) {
  pid_t found = 0;
  eventually([&] {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
      std::string comm, stat;
      std::ifstream(entry.path() / "comm") >> comm;
      if (comm != name) continue;
      std::getline(std::ifstream(entry.path() / "stat"), stat);
      const auto close = stat.rfind(')');
      if (close != std::string::npos && std::atoi(stat.c_str() + close + 4) == parent)
        found = static_cast<pid_t>(std::stoi(entry.path().filename().string()));
    }
    return found > 0;
  });
  return found;
}

}  // namespace kt
