// Fuzz target: any key script, read by a program in memory, gives keys or ends with a
// script status (2: bad, 3: ended), never hangs and never reads outside its buffers. The
// same bytes split into tokens give each token within its bound, and, as a script to
// resume, are refused with a line safe to print or hold keys only (no directive), and play
// up to their last mark.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host_memory.h"
#include "machine.h"
#include "machine_script_reader.h"
#include "pc.h"
#include "pc_testing.h"

namespace {

// Splitting alone, with its errors.
void tokens_of(const std::string& bytes) {
  std::size_t at = 0;
  pc::ScriptReader reader([&]() -> std::optional<char> {
    if (at >= bytes.size()) return std::nullopt;
    return bytes[at++];
  });
  try {
    while (auto token = reader.next_token())
      if (token->empty() || token->size() > pc::ScriptReader::kMaxToken) std::abort();
  } catch (const pc::ScriptError&) {
  }
}

// The whole script as a program reads it (screen files land in the host's map).
void run(const std::string& bytes) {
  pc::MemoryHost host;
  pc::UsingHost use(host);
  pc::reset_machine(pc::Adapter::vga);
  pc::machine::set_key_source(pc::machine::KeySource::script);
  host.input = bytes;
  try {
    for (;;) pc::bios_read_key();
  } catch (const pc::MemoryHost::Exit& exit) {
    if (exit.code != 2 && exit.code != 3) std::abort();
  }
}

// The script resumed: played up to its last mark, the one a recorded session's resume
// stops at, then the (empty) script on standard input.
void played_to_last_mark(const std::string& bytes) {
  const pc::ScriptMarks marks = pc::marks_of(bytes);
  if (marks.end > bytes.size() || (marks.last && marks.end == 0)) std::abort();
  pc::MemoryHost host;
  pc::UsingHost use(host);
  pc::reset_machine(pc::Adapter::vga);
  pc::machine::set_key_source(pc::machine::KeySource::script);
  if (!pc::replay_keys(std::string_view(bytes).substr(0, marks.last ? marks.end : bytes.size()))) return;
  try {
    for (;;) pc::bios_read_key();
  } catch (const pc::MemoryHost::Exit& exit) {
    if (exit.code != 2 && exit.code != 3) std::abort();
  }
}

}  // namespace

// As a script to resume: refused with words of plain text, or played without a directive.
void resumed(const std::string& bytes) {
  const std::string refused = pc::replay_refusal(bytes);
  for (char c : refused)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
  if (refused.empty() && bytes.find('@') != std::string::npos) {
    std::size_t at = 0;
    pc::ScriptReader reader([&]() -> std::optional<char> {
      if (at >= bytes.size()) return std::nullopt;
      return bytes[at++];
    });
    while (auto token = reader.next_token())
      if (token->front() == '@') std::abort();
  }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  tokens_of(bytes);
  resumed(bytes);
  run(bytes);
  played_to_last_mark(bytes);
  return 0;
}
