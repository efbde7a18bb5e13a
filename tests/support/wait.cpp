#include "wait.h"

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace kt {

bool eventually(const std::function<bool()>& condition, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

bool waitsForAKey(pid_t program) {
  const std::string proc = "/proc/" + std::to_string(program);
  return eventually([&] {
    std::string stat, wchan;
    std::getline(std::ifstream(proc + "/stat"), stat);
    std::ifstream(proc + "/wchan") >> wchan;
    const auto close = stat.rfind(") ");
    return close != std::string::npos && stat.compare(close + 2, 1, "S") == 0 && wchan.find("poll") != std::string::npos;
  });
}

}  // namespace kt
