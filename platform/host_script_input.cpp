// Standard input as the session's key script: where it stands is shared by every program
// of the session.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "host_parts.h"
#include "machine.h"

namespace pc::posix {

namespace {

constexpr std::size_t kScriptBlock = 4096;

// Standard input is a regular file; `offset` is where it stands now.
bool input_is_a_file(uint64_t& offset) {
  struct stat st;
  if (fstat(STDIN_FILENO, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const off_t at = lseek(STDIN_FILENO, 0, SEEK_CUR);
  if (at < 0) return false;
  offset = static_cast<uint64_t>(at);
  return true;
}

}  // namespace

void input_at_script() {
  if (machine::session_started() && machine::shared().script_state == machine::kScriptInFile)
    lseek(STDIN_FILENO, static_cast<off_t>(machine::shared().script_offset), SEEK_SET);
}

void input_taken_up() {
  if (!machine::session_started() || machine::shared().script_state != machine::kScriptInFile) return;
  const off_t at = lseek(STDIN_FILENO, 0, SEEK_CUR);
  if (at > 0 && static_cast<uint64_t>(at) > machine::shared().script_offset)
    machine::shared().script_offset = static_cast<uint64_t>(at);
}

std::optional<char> ScriptInput::read_byte() {
  machine::Shared& s = machine::shared();
  if (s.script_state == machine::kScriptNotLooked)
    s.script_state = input_is_a_file(s.script_offset) ? machine::kScriptInFile : machine::kScriptInStream;
  // However the program ends (a return from main too), standard input is left where it
  // stopped: without a shared segment that is all its parent learns of it.
  [[maybe_unused]] static const bool left_at_script =
      s.script_state == machine::kScriptInFile && std::atexit(input_at_script) == 0;
  if (s.script_state == machine::kScriptInStream) {
    char c;
    for (;;) {
      ssize_t n = read(STDIN_FILENO, &c, 1);
      if (n == 1) return c;
      if (n < 0 && errno == EINTR) continue;
      return std::nullopt;
    }
  }
  if (s.script_offset < block_start_ || s.script_offset - block_start_ >= block_.size()) {
    block_.resize(kScriptBlock);
    ssize_t n;
    while ((n = pread(STDIN_FILENO, block_.data(), block_.size(), static_cast<off_t>(s.script_offset))) < 0 &&
           errno == EINTR) {
    }
    block_.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    block_start_ = s.script_offset;
    if (block_.empty()) return std::nullopt;
  }
  return block_[s.script_offset++ - block_start_];
}

}  // namespace pc::posix
