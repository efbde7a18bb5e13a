#include "viewer.h"

#include "keyread.h"
#include "pc.h"
#include "win.h"

namespace {

constexpr const char* kClosing = "\n\n O.K. Press any key";

}  // namespace

int viewRecords(int count, void (*show)(int window, int index)) {
  int window = win_open(2, 2, 24, 75, kLightGrey, kBlue, 2);
  bool open = true;
  for (int i = 0; i < count && open; ++i) {
    win_clear(window);
    win_goto(window, 1, 1);
    show(window, i);
    win_color({kBlue, kLightGrey});
    win_printf("\n\n Would You like continue? (y/n)");
    open = read_key() == 'y';
    if (open)
      win_color({kLightGrey, kBlue});
    else
      win_close(window);
  }
  if (open)
    win_puts(kClosing);
  else
    pc::dos_printf("%s", kClosing);  // on the bare screen, at its cursor
  read_key();
  win_close(window);
  win_close_all();
  return 0;
}
