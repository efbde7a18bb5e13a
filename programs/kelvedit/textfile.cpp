#include "textfile.h"

#include <cstdio>
#include <utility>

#include "drawing.h"
#include "editkeys.h"
#include "con.h"
#include "pc.h"
#include "textread.h"

namespace {

constexpr std::size_t kReadPiece = 79;
constexpr const char* kBackup = "helpnew.dat";

// The name as it fits into a message with room for the given number of characters.
std::string shown(const std::string& name, std::size_t room) {
  return name.size() <= room ? name : name.substr(0, room - 3) + "...";
}

// A message on row 24 that waits for a key; the key.
uint16_t ask(const std::string& message) {
  showMessage(message);
  con_flush();
  return waitKey();
}

// What ends the editor without a save is also said on standard error when it ends: a run
// without a screen sees nothing else.
void sayAtEnd(const std::string& what) { pc::say_at_end("kelvedit: " + what + "\n"); }

}  // namespace

bool readText(const std::string& name, std::string& text) {
  // A save killed outright leaves its unfinished copy beside the file.
  pc::remove_stale_copies({name.c_str(), kBackup});
  auto file = pc::read_text_file_checked(name.c_str());
  if (!file.text) {
    if (!pc::file_exists(name.c_str())) return true;
    sayAtEnd(file.error + "; nothing was edited");
    ask(" " + shown(file.error, 62) + " - press any key");
    return false;
  }
  if (!pc::write_text_file(kBackup, *file.text)) {
    sayAtEnd(std::string("cannot write ") + kBackup + " to keep the old text of " + pc::printable(name) +
             " (it is no file the user may write, or the disk is full); nothing was edited");
    ask(std::string(" Can not write ") + kBackup + " to keep the old text - press any key");
    return false;
  }
  text = std::move(*file.text);
  return true;
}

void reportCut(const Editor& editor, int cut, const std::string& name) {
  // Edited in place, the backup is what saving replaces: it keeps nothing then.
  const char* kept = pc::same_file(name.c_str(), kBackup) ? "no copy: this is" : "old text kept in";
  char message[96];
  std::snprintf(message, sizeof message, "%d %s over %d characters %s cut on saving; %s %s", cut,
                cut == 1 ? "line" : "lines", editor.width(), cut == 1 ? "gets" : "get", kept, kBackup);
  showMessage(message);
}

int editAndSave(Editor& editor, const std::string& name) {
  for (;;) {
    const int count = editor.run();
    if (pc::write_text_file(name.c_str(), editor.text())) {
      char message[64];
      std::snprintf(message, sizeof message, " %u lines of text created - press any key,please",
                    static_cast<unsigned>(count));
      ask(message);
      return 0;
    }
    const std::string failed = " Not saved, " + shown(name, 20) + " is unchanged. ESC - edit on, other key - quit";
    if (editkey::character(ask(failed)) != editkey::esc) {
      sayAtEnd(pc::printable(name) + " could not be written (it is no file the user may write, or the disk is full) "
               "and is unchanged; the edits are lost");
      return 1;
    }
    showMessage("");
  }
}

Loaded loadText(Editor& editor, std::string_view text) {
  Loaded loaded;
  while (!text.empty()) {
    std::string_view line = takePart(text, '\n');
    if (line.size() > static_cast<std::size_t>(editor.width())) ++loaded.cut;
    do {
      const std::string_view piece = line.substr(0, kReadPiece);
      if (!editor.addLine(piece)) {
        loaded.ok = false;
        return loaded;
      }
      line.remove_prefix(piece.size());
    } while (!line.empty());
  }
  return loaded;
}
