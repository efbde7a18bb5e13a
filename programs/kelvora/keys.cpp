#include "keys.h"

#include "pc.h"
#include "record.h"
#include "report.h"

KeysStart startKeys(const Options& options) {
  KeysStart start;
  if (options.mode == Options::Mode::resume) {
    auto script = pc::read_text_file(options.file.c_str());
    if (!script) start.error = "cannot read the key script " + options.file;
    else if (script->size() > pc::kMaxReplay) start.error = "the key script " + options.file + " is too long to resume";
    if (!start.error.empty()) return start;
    pc::replay_keys(*script);
  }
  if (!recordingWanted()) return start;
  if (options.mode != Options::Mode::resume) {
    auto record = pc::read_text_file(kLogFile);
    start.stoppedKept = record && choiceInProgress(*record) && pc::read_text_file(kKeysFile);
  }
  pc::record_keys(kKeysFile, start.stoppedKept ? kStoppedKeysFile : nullptr);
  return start;
}
