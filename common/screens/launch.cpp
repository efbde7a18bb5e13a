#include "launch.h"

#include <string_view>

#include "failure.h"
#include "pc.h"

namespace {

struct CommandLine {
  std::string_view name, argument;
};

CommandLine split(const char* commandLine) {
  std::string_view line = commandLine ? commandLine : "";
  auto blank = line.find(' ');
  return {line.substr(0, blank), blank == std::string_view::npos ? std::string_view{} : line.substr(blank + 1)};
}

}  // namespace

void prepareProgram(const char* commandLine) {
  const CommandLine command = split(commandLine);
  pc::prepare_child(command.name, command.argument);
}

bool runProgram(const char* commandLine) {
  const CommandLine command = split(commandLine);
  if (pc::run_child(command.name, command.argument)) return true;
  if (pc::session_restarting()) return false;
  pc::dos_write(pc::kStderr, "\nEXEC failed\n" + pc::child_failure() + "\n");
  holdMessage();
  return false;
}
