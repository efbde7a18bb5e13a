#pragma once
// The keys of a session: recorded in kelvora.keys so that the session can be repeated or
// resumed, and with --resume played from a script first.

#include <string>

#include "options.h"

constexpr const char* kStoppedKeysFile = "kelvora-stopped.keys";

struct KeysStart {
  bool stoppedKept = false;  // the last session's unfinished choice was kept for --resume
  std::string error;         // the script to resume cannot be played, safe to print
  int status = 1;            // to end with then: 2 for a script refused
  std::string script;        // the script to resume, as read
};

// Before the session begins: the script of --resume, read and checked (so that an error is
// said on the shell's screen).
KeysStart readKeys(const Options& options);
// Before the session reads its first key: that script goes first; the record of the keys
// starts (unless KELVORA_LOG=off), keeping the last session's script as
// kelvora-stopped.keys when a plain start would lose an unfinished choice with it.
void startKeys(KeysStart& keys, const Options& options);
