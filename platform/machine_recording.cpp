// Key recording and replay: the keys the programs of a session take, kept in the session's
// journal and written as the key script that repeats the session; a script played before
// the keyboard takes over; and the marks where a step of the choice ended, which a
// take-back goes back to and a resume goes on from.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "host.h"
#include "machine.h"
#include "machine_keys.h"

namespace pc {

using namespace machine;

namespace {

constexpr std::string_view kHeader =
    "# The keys of a KELVORA session: kelvora < FILE repeats it, kelvora --resume FILE goes on\n";

// The comment line that begins each mark in a key script, by Mark.
constexpr std::string_view kMarkLines[] = {"# choice: ", "# step: ", "# finished: "};

// This program's number in the session, given when it first records.
uint32_t program_number() {
  static uint32_t number = 0;
  if (number == 0) number = ++shared().programs_started;
  return number;
}

// What the journal holds that the recording's file has not taken yet goes there in one
// append, unless a replay is still being taken (its keys go in one piece when it ends).
void file_journal() {
  Shared& s = shared();
  if (s.record_path[0] == '\0' || s.replay_active || s.journal_filed >= s.journal_size) return;
  if (append_file(s.record_path, std::string_view(s.journal + s.journal_filed, s.journal_size - s.journal_filed)))
    s.journal_filed = s.journal_size;
}

// Adds lines to the journal; false when it is full and takes no more (nothing can be taken
// back beyond it), but the recording's file still gets every line.
bool journal_lines(std::string_view lines) {
  Shared& s = shared();
  if (s.journal_size + lines.size() <= kReplaySize) {
    std::memcpy(s.journal + s.journal_size, lines.data(), lines.size());
    s.journal_size += static_cast<uint32_t>(lines.size());
    file_journal();
    return true;
  }
  s.mark_count = 0;  // the journal no longer holds the whole session
  if (s.record_path[0] != '\0') append_file(s.record_path, lines);
  return false;
}

// What a replay plays of a script: not its last comment lines or blanks, after which it
// would still be replaying once its last key is taken (a quoted text ends at its quote).
std::string_view replayed_part(std::string_view script) {
  for (;;) {
    const std::size_t text_end = script.find_last_not_of(" \t\r\n");
    if (text_end == std::string_view::npos) return {};
    const std::size_t line = script.rfind('\n', text_end);
    const std::size_t start = line == std::string_view::npos ? 0 : line + 1;
    if (script[script.find_first_not_of(" \t", start)] != '#') return script.substr(0, text_end + 1);
    script = script.substr(0, start);
  }
}

}  // namespace

namespace machine {

void record_key(uint16_t bios_code) {
  Shared& s = shared();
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
  journal_lines(lines);
}

void replay_ended() {
  Shared& s = shared();
  if (!s.replay_active) return;
  s.replay_active = 0;
  s.replay_silent = 0;
  if (s.refile && s.record_path[0] != '\0' &&
      host().replace_file(s.record_path, std::string(kHeader) + std::string(s.journal, s.journal_size), Devices::refuse,
                          Durability::handover))
    s.journal_filed = s.journal_size;
  s.refile = 0;
  file_journal();
}

void keep_marks_in_range() {
  Shared& s = shared();
  if (s.journal_size > kReplaySize) s.journal_size = 0;
  if (s.journal_filed > s.journal_size) s.journal_filed = s.journal_size;
  if (s.mark_count > kMaxMarks) s.mark_count = 0;
  for (uint32_t i = 0; i < s.mark_count; ++i) {
    KeyMark& mark = s.marks[i];
    if (mark.journal_end > s.journal_size || mark.kind > static_cast<uint8_t>(Mark::finished)) s.mark_count = i;
    mark.words[kMarkWordsSize - 1] = '\0';
  }
  s.notice[sizeof s.notice - 1] = '\0';
}

}  // namespace machine

bool record_keys(const char* path) {
  Shared& s = shared();
  if (std::strlen(path) >= kRecordPathSize) return false;
  // A replay to come is in the file from the start, so that a session killed while it
  // plays loses nothing; its end writes the file whole from the journal. The keys are
  // appended without waiting for the disk: neither need their header.
  const std::string_view replay = s.replay_active ? std::string_view(s.replay, s.replay_size) : std::string_view{};
  if (!host().replace_file(path, std::string(kHeader) + std::string(replay) + (replay.empty() ? "" : "\n"),
                           Devices::refuse, Durability::handover))
    return false;
  if (path != s.record_path) std::strcpy(s.record_path, path);
  s.journal_filed = 0;
  s.refile = s.replay_active;
  file_journal();
  return true;
}

bool keep_file(const char* path, std::string_view bytes) {
  if (!host().replace_file(path, bytes, Devices::refuse)) return false;
  const FileRead back = host().read_file(path, bytes.size() + 1);
  return back.bytes && *back.bytes == bytes;
}

bool keys_recorded() { return shared().record_path[0] != '\0'; }

bool replay_keys(std::string_view script) {
  Shared& s = shared();
  script = replayed_part(script);
  if (script.size() > kReplaySize || !replay_refusal(script).empty()) return false;
  if (!script.empty()) std::memcpy(s.replay, script.data(), script.size());
  s.replay_size = static_cast<uint32_t>(script.size());
  s.replay_pos = 0;
  s.replay_active = script.empty() ? 0 : 1;
  return true;
}

std::string_view session_keys() { return {shared().journal, shared().journal_size}; }

void mark_keys(Mark mark, std::string_view words) {
  Shared& s = shared();
  std::string line = std::string(kMarkLines[static_cast<int>(mark)]) + utf8_of_cp866(words) + "\n";
  const bool journaled = journal_lines(line);
  // The replay has come back to the step taken back to: what follows is new to the record.
  if (s.replay_silent && s.journal_size >= s.silent_until) s.replay_silent = 0;
  if (mark == Mark::choice) s.mark_count = 0;  // nothing before a choice's start is taken back
  if (!journaled) return;
  make_leaving_line();
  if (s.mark_count >= kMaxMarks) return;
  KeyMark& at = s.marks[s.mark_count++];
  at.journal_end = s.journal_size;
  at.record_events = s.record_events;
  at.kind = static_cast<uint8_t>(mark);
  const std::size_t length = std::min(words.size(), kMarkWordsSize - 1);
  std::memcpy(at.words, words.data(), length);
  at.words[length] = '\0';
}

bool count_record_events(std::size_t events) {
  Shared& s = shared();
  s.record_events += static_cast<uint32_t>(events);
  return !s.replay_silent;
}

void allow_restarts() { shared().restarts_allowed = 1; }

namespace {

// The session's keys up to the mark set to replay, the record silent until they are back
// there; false when they cannot be.
bool go_back_to(const KeyMark& mark) {
  Shared& s = shared();
  if (!replay_keys(std::string_view(s.journal, mark.journal_end))) return false;
  s.silent_until = mark.journal_end;
  return true;
}

void say_at_replay_end(const std::string& notice) {
  std::snprintf(shared().notice, sizeof shared().notice, "%s", notice.c_str());
}

// The session is to start again: every program but the leader ends.
void request_restart() {
  Shared& s = shared();
  s.restart = 1;
  // Keys typed meanwhile meant the screen before.
  s.key_count = 0;
  s.pending_scan = 0;
}

}  // namespace

std::optional<TakenBack> take_back() {
  Shared& s = shared();
  if (!s.restarts_allowed || s.mark_count < 2) return std::nullopt;
  const KeyMark& last = s.marks[s.mark_count - 1];
  const KeyMark& before = s.marks[s.mark_count - 2];
  if (last.kind != static_cast<uint8_t>(Mark::step) || !go_back_to(before)) return std::nullopt;
  // "Answer: Elm Court ..." is said " Answer taken back: Elm Court ... ".
  std::string_view words = last.words;
  const std::size_t colon = words.find(':');
  say_at_replay_end(" " + std::string(words.substr(0, colon)) + " taken back" +
                    std::string(colon == std::string_view::npos ? "" : words.substr(colon)) + " ");
  return TakenBack{std::string(words), s.record_events - before.record_events};
}

[[noreturn]] void restart_session() {
  request_restart();
  dos_exit(0);
}

std::optional<TakenBack> restart_at_last_step(std::string_view program) {
  Shared& s = shared();
  // Not while a replay plays (what ended the program may end it again there), nor twice
  // at the same step.
  if (!s.restarts_allowed || s.replay_active || s.mark_count < 1) return std::nullopt;
  const KeyMark& last = s.marks[s.mark_count - 1];
  if (last.kind == static_cast<uint8_t>(Mark::finished) || last.journal_end == s.restarted_at || !go_back_to(last))
    return std::nullopt;
  s.restarted_at = last.journal_end;
  const bool step = last.kind == static_cast<uint8_t>(Mark::step);
  say_at_replay_end(" " + std::string(program) + " was ended: the choice goes on " +
                    (step ? "after " + std::string(last.words) : std::string("from its start")) + " ");
  request_restart();
  return TakenBack{step ? std::string(last.words) : std::string(), s.record_events - last.record_events};
}

bool session_restarting() { return shared().restart; }

void start_session_again() {
  Shared& s = shared();
  s.restart = 0;
  s.replay_silent = s.replay_active;  // the record holds what the replay does
  s.journal_size = s.journal_filed = 0;
  s.mark_count = 0;
  s.record_events = 0;
  s.record_reader = 0;
  if (s.record_path[0] != '\0' && !record_keys(s.record_path)) s.record_path[0] = '\0';
  make_leaving_line();
}

std::optional<std::string> take_notice() {
  Shared& s = shared();
  if (s.notice[0] == '\0' || s.replay_pos < s.replay_size || s.key_count > 0 || s.pending_scan) return std::nullopt;
  std::string notice = s.notice;
  s.notice[0] = '\0';
  return notice;
}

ScriptMarks marks_of(std::string_view script) {
  ScriptMarks found;
  std::size_t start = 0;
  while (start < script.size()) {
    std::size_t end = script.find('\n', start);
    end = end == std::string_view::npos ? script.size() : end + 1;
    const std::string_view line = script.substr(start, end - start);
    for (int kind = 0; kind < 3; ++kind) {
      if (line.substr(0, kMarkLines[kind].size()) != kMarkLines[kind]) continue;
      std::string_view words = line.substr(kMarkLines[kind].size());
      while (!words.empty() && (words.back() == '\n' || words.back() == '\r')) words.remove_suffix(1);
      found.end = end;
      found.last = static_cast<Mark>(kind);
      found.words = std::string(words);
      if (kind == static_cast<int>(Mark::choice)) found.choice = true, found.step.clear();
      if (kind == static_cast<int>(Mark::step)) found.step = found.words;
      found.finished = kind == static_cast<int>(Mark::finished);
    }
    start = end;
  }
  return found;
}

}  // namespace pc
