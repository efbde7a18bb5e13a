// Key recording and replay: the keys the programs of a session take, written as the key
// script that repeats the session, and a script played before the keyboard takes over.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "host.h"
#include "keys.h"
#include "machine.h"

namespace pc {

using namespace machine;

namespace {

constexpr std::string_view kHeader =
    "# The keys of a KELVORA session: kelvora < FILE repeats it, kelvora --resume FILE goes on\n";

// This program's number in the session, given when it first records.
uint32_t program_number() {
  static uint32_t number = 0;
  if (number == 0) number = ++shared().programs_started;
  return number;
}

}  // namespace

namespace machine {

void record_key(uint16_t bios_code) {
  Shared& s = shared();
  if (s.record_path[0] == '\0') return;
  std::string lines;
  if (s.record_reader != program_number()) {
    s.record_reader = program_number();
    lines = std::string("# ") + program_invocation_short_name + "\n";
  }
  if (auto token = key_token(bios_code)) {
    lines += *token + "\n";
  } else {
    char code[64];
    std::snprintf(code, sizeof code, "# a key no token gives: %04X\n", bios_code);
    lines += code;
  }
  // Each key in one append: a session killed at any moment leaves whole lines.
  append_file(s.record_path, lines);
}

}  // namespace machine

bool record_keys(const char* path, const char* keep_as, std::string (*keep_filter)(std::string)) {
  Shared& s = shared();
  if (std::strlen(path) >= kRecordPathSize) return false;
  if (keep_as)
    if (auto old = host().read_file(path, kMaxTextFile).bytes)
      host().replace_file(keep_as, keep_filter ? keep_filter(std::move(*old)) : *old, Devices::refuse);
  // The keys are appended without waiting for the disk: neither need their header.
  if (!host().replace_file(path, kHeader, Devices::refuse, Durability::handover)) return false;
  std::strcpy(s.record_path, path);
  s.record_reader = 0;
  return true;
}

bool replay_keys(std::string_view script) {
  Shared& s = shared();
  if (script.size() > kReplaySize || !replay_refusal(script).empty()) return false;
  std::memcpy(s.replay, script.data(), script.size());
  s.replay_size = static_cast<uint32_t>(script.size());
  s.replay_pos = 0;
  return true;
}

}  // namespace pc
