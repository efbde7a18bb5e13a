#include "viewer.h"

#include "keyread.h"
#include "win.h"

int viewRecords(int count, void (*show)(int window, int index)) {
  int window = win_open(2, 2, 24, 75, 7, 1, 2);
  for (int i = 0; i < count; ++i) {
    win_clear(window);
    win_goto(window, 1, 1);
    show(window, i);
    win_color(1, 7);
    win_printf("\n\n Would You like continue? (y/n)");
    if (readKey() != 'y') {
      win_close(window);  // the closing text then goes to the bare screen
      break;
    }
    win_color(7, 1);
  }
  win_printf("\n\n O.K. Press any key");
  readKey();
  win_close(window);
  win_close_all();
  return 0;
}
