// Window library demo: overlapping windows opened, written, reordered, hidden, moved and
// closed from the keyboard, and the demo started again as a child program over its own
// screen. "windemo child" is that child.

#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

#include "con.h"
#include "keyread.h"
#include "pc.h"
#include "scr.h"
#include "win.h"

namespace {

struct Look {
  int top, left, fg, bg, style;
};
// Where and how the next windows open; styles below 16 explode from the centre.
constexpr Look kLooks[] = {
    {2, 3, 15, 1, 2}, {5, 14, 0, 3, 17}, {8, 25, 14, 4, 3}, {11, 36, 0, 7, 20}, {4, 44, 15, 2, 1}, {7, 9, 11, 5, 19},
};
constexpr int kHeight = 9, kWidth = 34;

struct Demo {
  bool child = false;
  std::vector<int> stack;   // shown windows, bottom to top
  std::vector<int> hidden;  // taken off the screen, most recent last
  int opened = 0;           // windows opened so far, for their names and looks
  int lines = 0;            // lines written with F7
};

void put_at(int row, int column, uint8_t attribute, const char* text) {
  con_move(row, column);
  con_setattr(attribute);
  con_puts(text);
}

// The title line, the key bar and a shaded background for the windows to cover.
void draw_screen() {
  con_open();
  con_fillbox(0x08B1, 1, 0, 23, 79);
  con_move(0, 0);
  con_setattr(0x70);
  con_clear_eol();
  put_at(0, 1, 0x70, "Window library demo: windows keep the cells they cover and give them back");
  con_move(24, 0);
  con_setattr(0x70);
  con_clear_eol();
  struct Label {
    const char* key;
    const char* name;
  };
  static constexpr Label kLabels[] = {{"F2", "Open"},     {"F3", "Next"}, {"F4", "Close"}, {"F5", "Hide/Show"},
                                      {"F6", "Move"},     {"F7", "Text"}, {"F8", "Child"}, {"Esc", "Quit"}};
  int column = 1;
  for (const Label& l : kLabels) {
    put_at(24, column, 0x74, l.key);
    column += static_cast<int>(std::strlen(l.key)) + 1;
    put_at(24, column, 0x70, l.name);
    column += static_cast<int>(std::strlen(l.name)) + 2;
  }
  con_close();
}

int top(const Demo& d) { return d.stack.empty() ? 0 : d.stack.back(); }

void open_window(Demo& d) {
  const Look& look = kLooks[d.opened % std::size(kLooks)];
  const int w = win_open(look.top, look.left, look.top + kHeight, look.left + kWidth, look.fg, look.bg, look.style);
  if (!w) {
    pc::dos_putc(7);
    return;
  }
  ++d.opened;
  d.stack.push_back(w);
  char title[32];
  std::snprintf(title, sizeof title, "Window %d", w);
  win_title(w, title);
  win_printf(" Style %d, %s\n", look.style % 16, look.style < 16 ? "opened exploding" : "drawn at once");
  win_puts(" F7 writes text here; it wraps\n at the frame and scrolls.\n");
  if (d.child) win_puts(" A child's window: Esc gives\n the parent its screen back.");
}

void next_to_front(Demo& d) {
  if (d.stack.size() < 2) return;
  const int w = d.stack.front();
  if (win_select(w)) {
    d.stack.erase(d.stack.begin());
    d.stack.push_back(w);
  }
}

void close_window(Demo& d) {
  if (const int w = top(d)) {
    win_close(w);
    d.stack.pop_back();
  }
}

void hide_or_show(Demo& d) {
  if (!d.hidden.empty()) {
    const int w = d.hidden.back();
    if (win_show(w)) {
      d.hidden.pop_back();
      d.stack.push_back(w);
    }
  } else if (const int w = top(d); w && win_hide(w)) {
    d.stack.pop_back();
    d.hidden.push_back(w);
  }
}

void move_window(Demo& d) {
  const int w = top(d);
  if (!w) return;
  // Down and to the right; back to the top left corner once the window meets an edge.
  const int row = scr.top + 1, column = scr.left + 3;
  if (row + kHeight > 23 || column + kWidth > 79) win_move_to(w, 1, 0);
  else win_move_to(w, row, column);
}

void write_text(Demo& d) {
  if (!top(d)) return;
  ++d.lines;
  win_printf("Line %d: a sentence long enough to wrap at the frame. ", d.lines);
}

void start_child() {
  if (!pc::run_child("windemo", "child")) pc::dos_putc(7);
}

void welcome(Demo& d) {
  const int w = d.child ? win_open(3, 6, 12, 56, 15, 5, 2) : win_open(3, 10, 12, 69, 0, 7, 1);
  if (!w) return;
  d.stack.push_back(w);
  win_title(w, d.child ? "Child program" : "Welcome");
  if (d.child) {
    win_puts(" This is a second program of the session.\n"
             " Its windows lie over the parent's screen and\n"
             " save what they cover. The keys work as in the\n"
             " parent; Esc ends the child and the parent's\n"
             " screen comes back exactly as it was.");
  } else {
    win_puts(" Every window remembers the screen cells under it.\n"
             " F2 opens more windows, F3 brings the lowest to the\n"
             " front, F4 closes the top one, F5 hides and shows it,\n"
             " F6 moves it and F7 writes text that wraps and scrolls.\n"
             " F8 starts this demo again as a child program.");
  }
}

}  // namespace

int main(int argc, char** argv) {
  Demo d;
  d.child = argc > 1 && std::strcmp(argv[1], "child") == 0;
  d.opened = d.child ? 3 : 0;  // a child's windows open elsewhere than its parent's
  scr_init();
  if (!d.child) draw_screen();
  welcome(d);
  for (;;) {
    const int key = read_key_as_typed();  // a quick hand loses nothing
    if (key == kEsc || key == kF10) break;
    switch (key) {
      case kF2: open_window(d); break;
      case kF3: next_to_front(d); break;
      case kF4: close_window(d); break;
      case kF5: hide_or_show(d); break;
      case kF6: move_window(d); break;
      case kF7: write_text(d); break;
      case kF8: start_child(); break;
      default: break;
    }
  }
  win_close_all();
  if (!d.child) {
    con_open();
    con_setattr(0x07);
    con_move(0, 0);
    con_clear_eos();
    con_close();
    scr_cursor_restore();
  }
  return 0;
}
