#include "launch.h"

#include <string_view>

#include "failure.h"
#include "pc.h"

bool runProgram(const char* commandLine) {
  std::string_view line = commandLine ? commandLine : "";
  auto blank = line.find(' ');
  std::string_view name = line.substr(0, blank);
  std::string_view argument = blank == std::string_view::npos ? std::string_view{} : line.substr(blank + 1);
  if (pc::run_child(name, argument)) return true;
  pc::dos_write(pc::kStderr, "\nEXEC failed\n" + pc::child_failure() + "\n");
  holdMessage();
  return false;
}
