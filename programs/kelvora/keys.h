#pragma once
// The keys of a session: recorded in kelvora.keys so that the session can be repeated or
// resumed, and with --resume played from a script first. A resume of a recorded session
// goes on after the last step of its last choice, whatever ended it.

#include <string>
#include <string_view>

#include "options.h"
#include "pc.h"

constexpr const char* kStoppedKeysFile = "kelvora-stopped.keys";

struct KeysStart {
  bool stoppedKept = false;  // the last choice stopped unfinished and is kept for --resume
  bool keepFailed = false;   // it could not be kept: kelvora.keys is left as it was
  pc::ScriptMarks kept;      // the choice kept as kelvora-stopped.keys, for the leaving line
  std::string error;         // the script to resume cannot be played, safe to print
  int status = 1;            // to end with then: 2 for a script refused
  std::string script;        // the script to resume, as read
};

// Before the session begins: the script of --resume, read and checked (so that an error is
// said on the shell's screen). Without a file named: kelvora.keys when it holds a choice,
// otherwise the stopped choice kept beside it.
KeysStart readKeys(const Options& options);
// Before the session reads its first key: that script goes first; the record of the keys
// starts (unless KELVORA_LOG=off), after a plain start has kept the last session's
// unfinished choice as kelvora-stopped.keys.
void startKeys(KeysStart& keys, const Options& options);
// What a resume plays of a script: a recorded session up to its last mark (the keys after
// it only ended the choice, or the session); a script without marks, all but the Esc that
// left the menu at its end.
std::string_view resumedPart(std::string_view keys);
