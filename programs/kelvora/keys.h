#pragma once
// The keys of a session: recorded in kelvora.keys so that the session can be repeated or
// resumed, and with --resume played from a script first.

#include <string>

#include "options.h"

constexpr const char* kStoppedKeysFile = "kelvora-stopped.keys";

struct KeysStart {
  bool stoppedKept = false;  // the last session's unfinished choice was kept for --resume
  std::string error;         // the script to resume cannot be played
};

// Before the session reads its first key: the script of --resume goes first; the record of
// the keys starts (unless KELVORA_LOG=off), keeping the last session's script as
// kelvora-stopped.keys when a plain start would lose an unfinished choice with it.
KeysStart startKeys(const Options& options);
