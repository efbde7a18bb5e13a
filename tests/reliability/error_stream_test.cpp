// Key-script errors reach a terminal on standard error when the screen is not drawn there.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "session.h"

namespace {

// Runs kelvora4 headless with standard error on a terminal of its own; what that terminal got.
std::string errorTerminal(const kt::Sandbox& box, const std::string& script) {
  box.write("script", script);
  int master = -1, slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return "no pty";
  pid_t pid = fork();
  if (pid == 0) {
    const int in = open(box.path("script").c_str(), O_RDONLY);
    const int out = open(box.path("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (chdir(box.dir().c_str()) != 0 || in < 0 || out < 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(slave, 2);
    const std::string exe = std::string(KELVORA_BIN_DIR) + "/kelvora4";
    execl(exe.c_str(), "kelvora4", nullptr);
    _exit(127);
  }
  close(slave);
  std::string got;
  for (pollfd p{master, POLLIN, 0}; poll(&p, 1, 2000) > 0;) {
    char buffer[512];
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    got.append(buffer, static_cast<std::size_t>(n));
  }
  close(master);
  waitpid(pid, nullptr, 0);
  return got;
}

TEST(ErrorStream, KeyScriptErrorsReachATerminalWithoutTheScreen) {
  kt::Sandbox box;
  box.copyData();
  EXPECT_NE(errorTerminal(box, "Esc Bogus").find("key script: unknown token Bogus"), std::string::npos);
  EXPECT_NE(errorTerminal(box, "Esc").find("key script ended"), std::string::npos);
}

}  // namespace
