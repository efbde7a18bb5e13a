// The help text editor: loads a text file, edits it full screen, keeps the text as it was
// in helpnew.dat and writes the edited text back on Alt+X.
#include <cstdio>
#include <string>

#include "con.h"
#include "drawing.h"
#include "editkeys.h"
#include "editor.h"
#include "lineeditor.h"
#include "pc.h"
#include "textfile.h"

namespace {

constexpr const char* kBackup = "helpnew.dat";
constexpr uint8_t kTextAttribute = 0x71;

void drawScreen() {
  con_open();
  con_move(0, 0);
  con_clear_eos();
  con_setattr(0x47);
  con_move(1, 20);
  con_puts("  WELCOME to the KELVORA EDITOR ");
  con_box(0, 0x17, 3, 60, 21, 79);
  con_move(4, 61);
  con_puts(" ENTER - new line");
  con_setattr(2);
  const char* panel[] = {
      " Arrow keys and ",  " Del,Ins,BS(<--)",  " Home,End,PgUp, ",  " PgDn - all keys",   " use as usual",
      nullptr,             " CTRL+RIGHT(LEFT)", "move cur one word", " CTRL+Home(End)- ", " text is deleted ",
      " CTRL+BS(backsp)-", " line is deleted",  " CTRL+PgUp(PgDn)-", "beg(end) of file",
  };
  for (int i = 0; i < static_cast<int>(std::size(panel)); ++i) {
    if (!panel[i]) continue;
    con_move(5 + i, 61);
    con_puts(panel[i]);
  }
  con_setattr(0x47);
  con_move(20, 61);
  con_puts(" ALT+X - QUIT ");
  con_setattr(0x74);
  con_move(23, 5);
  con_puts("       Press CTRL+PgDn before ALT+X to finish editing");
  con_box(2, 0x15, 3, 0, 21, 58);
  con_setattr(kTextAttribute);
}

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

// The text of the file, its old text copied to helpnew.dat; a file that is not there
// gives an empty text. False (after telling why) when it cannot be read or copied.
bool readText(const std::string& name, std::string& text) {
  auto file = pc::read_text_file(name.c_str());
  if (!file) {
    if (!pc::file_exists(name.c_str())) return true;
    ask(" Can not read " + shown(name, 40) + ": not a readable text file - press any key");
    return false;
  }
  if (!pc::write_text_file(kBackup, *file)) {
    ask(std::string(" Can not write ") + kBackup + " to keep the old text - press any key");
    return false;
  }
  text = std::move(*file);
  return true;
}

void reportCut(const Editor& editor, int cut) {
  char message[96];
  std::snprintf(message, sizeof message, "%d %s over %d characters %s cut on saving; old text kept in %s", cut,
                cut == 1 ? "line" : "lines", editor.longestLine(), cut == 1 ? "gets" : "get", kBackup);
  showMessage(message);
}

// Edits until the text is written or the user gives up after a failed write; the exit status.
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
    const std::string failed = " Can not write " + shown(name, 24) + ", it is unchanged. ESC - edit on, other - quit";
    if (editkey::character(ask(failed)) != editkey::esc) return 1;
    showMessage("");
  }
}

int finish(int status) {
  con_setattr(0x07);
  con_move(0, 0);
  con_clear_eos();
  con_close();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string name = argc > 1 ? argv[1] : "new_help.dat";
  drawScreen();
  Editor editor(4, 1, 20, 57, kTextAttribute);
  std::string text;
  if (!readText(name, text)) return finish(1);
  const Loaded loaded = loadText(editor, text);
  if (!loaded.ok) return finish(1);
  editor.toStart();
  if (loaded.cut) reportCut(editor, loaded.cut);
  return finish(editAndSave(editor, name));
}
