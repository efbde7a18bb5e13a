#include "keys.h"

#include <string>
#include <string_view>

#include "pc.h"
#include "record.h"
#include "report.h"

namespace {

// The stopped session's keys without those that left it: the menu's last keys (its Esc, or
// Quit and the answer) and the F7 that brought the stage back to the menu. Played with
// --resume, they would end the suite at once instead of going on where the choice stopped.
std::string withoutTheLeaving(std::string keys) {
  const std::size_t menu = keys.rfind("\n# kelvora\n");
  if (menu == std::string::npos || keys.find("\n# kelv", menu + 1) != std::string::npos) return keys;
  keys.erase(menu + 1);
  constexpr std::string_view stop = "\nF7\n";
  if (keys.size() >= stop.size() && keys.compare(keys.size() - stop.size(), stop.size(), stop) == 0)
    keys.erase(keys.size() - stop.size() + 1);
  return keys;
}

// A recorded script that ends with the Esc that left the menu, without it: a resume goes on
// at the menu instead of ending as soon as it has played.
std::string_view withoutTheLastEsc(std::string_view keys) {
  constexpr std::string_view esc = "\nEsc\n";
  const std::size_t menu = keys.rfind("\n# kelvora\n");
  if (menu == std::string_view::npos || keys.find("\n# kelv", menu + 1) != std::string_view::npos) return keys;
  if (keys.size() < esc.size() || keys.substr(keys.size() - esc.size()) != esc) return keys;
  return keys.substr(0, keys.size() - esc.size() + 1);
}

// Whether the record's last choice stopped before its winner. The record grows with every
// session: it is read from its end, only as far back as it takes (a session's events come
// nowhere near 2 MB; a record without one in its last 2 MB is no record of the suite's).
bool lastChoiceStopped() {
  for (std::size_t most = 4u << 10; most <= (2u << 20); most *= 8) {
    const auto tail = pc::read_file_end(kLogFile, most);
    if (!tail) return false;
    const bool whole = tail->size() < most;
    std::string_view lines = *tail;
    if (!whole) {
      const std::size_t cut = lines.find('\n');  // the first line is a part of one
      lines = cut == std::string_view::npos ? std::string_view{} : lines.substr(cut + 1);
    }
    if (const auto state = lastChoiceState(lines)) return *state;
    if (whole) return false;
  }
  return false;
}

}  // namespace

KeysStart readKeys(const Options& options) {
  KeysStart keys;
  if (options.mode != Options::Mode::resume) return keys;
  auto read = pc::read_text_file_checked(options.file.c_str(), pc::kMaxReplay);
  if (!read.text) {
    keys.error = read.error;
  } else if (const std::string refused = pc::replay_refusal(*read.text); !refused.empty()) {
    keys.error = pc::printable(options.file, pc::Tabs::escape) + ", " + refused;
    keys.status = 2;
  } else {
    keys.script = std::move(*read.text);
  }
  return keys;
}

void startKeys(KeysStart& keys, const Options& options) {
  if (options.mode == Options::Mode::resume) pc::replay_keys(withoutTheLastEsc(keys.script));
  if (!recordingWanted()) return;
  if (options.mode != Options::Mode::resume) keys.stoppedKept = lastChoiceStopped() && pc::read_text_file(kKeysFile);
  pc::record_keys(kKeysFile, keys.stoppedKept ? kStoppedKeysFile : nullptr, withoutTheLeaving);
}
