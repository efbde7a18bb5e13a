// The word processor's key help: four pages, one after another; the last one describes any
// key pressed until Esc. The exit status tells the word processor which key ended it.
#include "bios.h"
#include "keycode.h"
#include "keypages.h"
#include "pc.h"
#include "screen.h"

namespace {

// Esc on the last page ends with this status, which the word processor expects.
constexpr int kEscFromLastPage = 118;

int readKeyCode() {
  uint16_t key = pc::bios_read_key();
  return keyCode(key, pc::bios_shift_state());
}

// The text cursor stays hidden while the pages are shown, and comes back as it was.
class HiddenCursor {
 public:
  HiddenCursor() {
    int row, column;
    bios::read_cursor(0, row, column, shape_);
    bios::set_cursor_shape(0x2000);
  }
  ~HiddenCursor() { bios::set_cursor_shape(shape_); }

 private:
  uint16_t shape_ = 0;
};

int run() {
  HiddenCursor cursor;
  for (int number = 1; number < kHelpPages; ++number) {
    showPage(number);
    int code = readKeyCode();
    if (code != kKeyF1) return exitStatus(code);
  }
  showPage(kHelpPages);
  for (;;) {
    int code = readKeyCode();
    if (code == kKeyEsc) return kEscFromLastPage;
    writeLine(kPageLines, 0, keyDescription(code));
  }
}

}  // namespace

int main() {
  startScreen();
  return run();
}
