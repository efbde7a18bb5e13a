#include "keys.h"

#include <string>
#include <string_view>

#include "pc.h"
#include "record.h"

namespace {

// A recorded script that ends with the Esc that left the menu, without it: a resume goes on
// at the menu instead of ending as soon as it has played.
std::string_view withoutTheLastEsc(std::string_view keys) {
  constexpr std::string_view esc = "\nEsc\n";
  const std::size_t menu = keys.rfind("\n# kelvora\n");
  if (menu == std::string_view::npos || keys.find("\n# kelv", menu + 1) != std::string_view::npos) return keys;
  if (keys.size() < esc.size() || keys.substr(keys.size() - esc.size()) != esc) return keys;
  return keys.substr(0, keys.size() - esc.size() + 1);
}

std::optional<std::string> readScript(const char* path) {
  return pc::read_text_file_checked(path, pc::kMaxReplay).text;
}

// The old session's choice, kept before its keys are cut: a stopped one for --resume, a
// finished one over a kept copy that is older. The copy is read back before anything is cut.
void keepLastChoice(KeysStart& keys) {
  const auto old = readScript(kKeysFile);
  if (!old) return;
  const pc::ScriptMarks marks = pc::marks_of(*old);
  if (!marks.choice) {
    if (const auto kept = readScript(kStoppedKeysFile)) keys.kept = pc::marks_of(*kept);
    keys.stoppedKept = keys.kept.choice && !keys.kept.finished;
    return;
  }
  if (marks.finished && !pc::file_exists(kStoppedKeysFile)) return;
  if (!pc::keep_file(kStoppedKeysFile, std::string_view(*old).substr(0, marks.end))) {
    keys.keepFailed = !marks.finished;
    return;
  }
  keys.kept = marks;
  keys.stoppedKept = !marks.finished;
}

}  // namespace

std::string_view resumedPart(std::string_view keys) {
  const pc::ScriptMarks marks = pc::marks_of(keys);
  return marks.last ? keys.substr(0, marks.end) : withoutTheLastEsc(keys);
}

KeysStart readKeys(const Options& options) {
  KeysStart keys;
  if (options.mode != Options::Mode::resume) return keys;
  auto read = pc::read_text_file_checked(options.file.c_str(), pc::kMaxReplay);
  std::string file = options.file;
  if (!options.fileNamed && !(read.text && pc::marks_of(*read.text).choice))
    if (auto kept = pc::read_text_file_checked(kStoppedKeysFile, pc::kMaxReplay); kept.text)
      read = std::move(kept), file = kStoppedKeysFile;
  if (!read.text) {
    keys.error = read.error;
  } else if (const std::string refused = pc::replay_refusal(*read.text); !refused.empty()) {
    keys.error = pc::printable(file, pc::Tabs::escape) + ", " + refused;
    keys.status = 2;
  } else {
    keys.script = std::move(*read.text);
  }
  return keys;
}

void startKeys(KeysStart& keys, const Options& options) {
  if (options.mode == Options::Mode::resume) pc::replay_keys(resumedPart(keys.script));
  if (!recordingWanted()) return;
  if (options.mode != Options::Mode::resume) keepLastChoice(keys);
  if (!keys.keepFailed) pc::record_keys(kKeysFile);
}
