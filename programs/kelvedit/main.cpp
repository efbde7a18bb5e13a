// The help text editor: loads a text file, edits it full screen, keeps the text as it was
// in helpnew.dat and writes the edited text back on Alt+X.
#include <string>

#include "con.h"
#include "editor.h"
#include "pc.h"
#include "textfile.h"

namespace {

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
  if (loaded.cut) reportCut(editor, loaded.cut, name);
  return finish(editAndSave(editor, name));
}
