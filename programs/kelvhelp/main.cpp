// The help viewer: one section of help.dat in a window, page by page.
#include "keyread.h"
#include "helptext.h"
#include "pc.h"
#include "problemfolder.h"
#include "scr.h"
#include "win.h"

namespace {


HelpPages load(const char* key) {
  auto file = pc::read_text_file(kHelpFile);
  if (!file) {
    pc::dos_printf(" Can not open Help_File ");
    return HelpPages{};
  }
  return loadSection(*file, key);
}

void showPage(int window, const HelpPages& pages, int shown) {
  win_color({kLightGrey, kBlue});
  win_clear(window);
  win_printf(" %s", pages.text[shown]);
  win_goto(window, 8, 1);
  win_color({kBlue, kLightGrey});
  win_puts("PgUp,PgDn - change the page,ESC or RETURN - Exit");
  win_goto(window, 8, 50);
  win_printf(" %d(%d)", shown + 1, pages.lastPage + 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 1;
  HelpPages pages = load(argv[1]);
  scr_init();
  int window = win_open(2, 10, 11, 66, kLightGrey, kBlue, 2);
  int shown = 0;
  for (int key = 0; key != kEsc && key != kEnter;) {
    showPage(window, pages, shown);
    key = read_key();
    if (key == kPgDn && shown < pages.lastPage) ++shown;
    if (key == kPgUp && shown > 0) --shown;
  }
  win_close(window);
  win_close_all();
  return 1;
}
