// Starting a program of the suite in this session and waiting for it.

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <string>

#include "machine.h"
#include "terminal.h"

namespace pc {

using namespace machine;

namespace {

bool executable(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Beside this executable first (the suite is installed together), then on PATH.
std::optional<std::string> find_program(const std::string& name) {
  if (std::string dir = program_directory(); !dir.empty() && executable(dir + "/" + name)) return dir + "/" + name;
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (!rest.empty()) {
    auto colon = rest.find(':');
    std::string dir(rest.substr(0, colon));
    rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
    if (executable(candidate)) return candidate;
  }
  return std::nullopt;
}

// After fork: the child gets the session's segment and plain signal handling, then the
// program; on failure it reports errno through the pipe. It ends with its parent, so that
// no program of the session is left on a terminal given back.
[[noreturn]] void exec_child(const std::string& file, std::string& argument, bool has_argument, int report) {
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (session_fd_number >= 0) fcntl(session_fd_number, F_SETFD, 0);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  std::string arg0 = file.substr(file.rfind('/') + 1);
  char* argv[] = {arg0.data(), has_argument ? argument.data() : nullptr, nullptr};
  execv(file.c_str(), argv);
  int error = errno;
  ssize_t ignored = write(report, &error, sizeof error);
  (void)ignored;
  _exit(127);
}

}  // namespace

std::string program_directory() {
  char buffer[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  std::string path(buffer, static_cast<std::size_t>(n));
  return path.substr(0, path.rfind('/'));
}

bool run_child(std::string_view program, std::string_view argument) {
  // Only a program of the suite by its name: a path would run whatever it names.
  if (program.empty() || program.find('/') != std::string_view::npos) return false;
  auto file = find_program(std::string(program));
  if (!file) return false;
  present();
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return false;
  std::string arg(argument);
  pid_t pid = fork();
  if (pid == 0) exec_child(*file, arg, !argument.empty(), report[1]);
  close(report[1]);
  if (pid < 0) {
    close(report[0]);
    return false;
  }
  terminal::set_child(pid);
  int error = 0;
  ssize_t n;
  while ((n = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  close(report[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  terminal::set_child(0);
  if (n > 0) return false;
  // A child that died may have left the terminal half drawn.
  if (WIFSIGNALED(status)) shared().record.valid = false;
  // The parent may never read a key again (a stage cycle): it ends with the script too,
  // and a bad script does not go on in the parent with keys meant for the child.
  if (shared().script_end == 3) keys_ended();
  if (shared().script_end) terminate(shared().script_end);
  return true;
}

}  // namespace pc
