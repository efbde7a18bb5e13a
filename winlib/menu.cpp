/*
 * Keeps a table of menus made from comma-separated text and runs them as a bar with pull-downs, a
 * horizontal strip or boxed pop-ups. menu_create fills the table, and callers then name a menu by
 * its 1-based number. Vertical lists are drawn by open_list and driven by run_list, which returns
 * the key that ended it; run_pull_down and run_popup decide what that key means. Chosen pop-ups
 * can stay open on a stack for menu_step_back, and the rows under a bar are held until
 * menu_free_bar.
 */
#include "menu.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "cells.h"
#include "keyread.h"
#include "pc.h"
#include "scr.h"
#include "win.h"

namespace {

constexpr int kItemSize = 30;  // an item's buffer: 29 characters and the NUL
constexpr int kMenuPromptSize = 80;
constexpr int kItemPromptSize = 78;
constexpr int kSavedRows = 4;  // rows 0..3 are kept under a bar

struct Menu {
  std::vector<std::string> items;
  // One slot for each item, sized in menu_create; an empty slot falls back on the menu's own
  // prompt.
  std::vector<std::optional<std::string>> item_prompts;
  std::optional<std::string> prompt;
  // The 0-based item highlighted first when the menu is next shown.
  int remembered = 0;
  int widest = 0;
  int item_bg = 0, item_fg = 0, frame_fg = 0, frame_bg = 0;

  int count() const { return static_cast<int>(items.size()); }
};

// Names its menu by number and its window by handle, so it can be copied onto the stack and back
// freely.
struct Popup {
  int menu = 0;
  int window = 0;
  int top = 0, bottom = 0, right = 0;
  uint16_t frame_cell = 0;  // the top frame's cell where the arrows go
  int visible = 0;  // rows shown; the count of items when it does not scroll
  int first_shown = 0;
  bool scrolls = false;
};

// Made together by the first menu_create and dropped together by menu_free_all; null in between.
std::unique_ptr<std::vector<Menu>> table;
std::unique_ptr<std::vector<Popup>> popup_stack;
bool prompt_line = false;
bool stacking = false;
std::vector<uint16_t> bar_area;
// True while bar_area holds the screen from before the bar, so that a second menu_bar does not
// save the bar itself over it.
bool bar_saved = false;

// `what` names the buffer that could not be had.
[[noreturn]] void out_of_menu_memory(const char* what) {
  out_of_memory(("Insufficient Memory : " + std::string(what)).c_str());
}

// Numbers start at 1. Gives null for 0, for numbers past the table and before the first
// menu_create.
Menu* menu_at(int number) {
  if (!table || number < 1 || number > static_cast<int>(table->size())) return nullptr;
  return &(*table)[number - 1];
}

// ---- Keys ------------------------------------------------------------------------------

bool same_letter(const std::string& text, int key) {
  // Setting bit 5 folds the case: F (46h) and f (66h) both become 66h. Extended keys are ruled out
  // first, as their codes start at 256.
  return !text.empty() && key < kExtendedKey && ((static_cast<unsigned char>(text[0]) | 0x20) == (key | 0x20));
}

// ---- Screen rows under a bar -------------------------------------------------------------

void save_rows(std::vector<uint16_t>& buffer, const char* what) {
  const unsigned cells = static_cast<unsigned>(kSavedRows * scr.columns);
  try {
    buffer.resize(cells);
  } catch (const std::bad_alloc&) {
    out_of_menu_memory(what);
  }
  // The length is in bytes, two a cell: 4 rows of 80 columns are 320 cells and 640 bytes.
  scr_copy_in(0, buffer.data(), cells * 2);
}

void restore_rows(const std::vector<uint16_t>& buffer) {
  scr_copy_out(0, buffer.data(), static_cast<unsigned>(buffer.size() * 2));
}

void put_text(int row, int column, const std::string& text, uint8_t attribute) {
  for (unsigned char c : text) scr_put_cells(row, column++, c, attribute, 1);
}

// Callers invert the same cells a second time to take a highlight off, so the calls have to come
// in pairs.
void invert_at(int row, int column, int count) {
  scr_goto(row, column);
  scr_invert_cells(count);
}



// Blanks row 0 in the attribute and writes the entries two columns apart; the start column
// of each entry.
std::vector<int> draw_entries(const Menu& menu, uint8_t attribute) {
  std::vector<int> columns;
  scr_put_cells(0, 0, ' ', attribute, scr.columns);
  int column = 0;
  for (const auto& item : menu.items) {
    columns.push_back(column);
    put_text(0, column, item, attribute);
    // The items File and Edit start at columns 0 and 6.
    column += static_cast<int>(item.size()) + 2;
  }
  return columns;
}

void hide_cursor() { scr_cursor_hide(); }
void normal_cursor() { scr_cursor_size(2); }

// ---- Vertical lists (pull-down and pop-up) ---------------------------------------------------

void highlight_item(const Popup& p, int item) {
  const Menu& menu = (*table)[p.menu - 1];
  // Window rows count from 1, so the first item shown is on row 1. The width covers the window's
  // whole inside, one column more than the widest item.
  win_invert(p.window, item - p.first_shown + 1, 1, menu.widest + 1);
}

// Arrows on the frame tell that more items lie above or below the shown rows.
void draw_arrows(const Popup& p) {
  if (!p.scrolls) return;
  const uint8_t line = cell_character(p.frame_cell);
  const uint8_t attribute = cell_attribute(p.frame_cell);
  // With 10 items and 4 shown from item 3, 3 + 4 is below 10, so both arrows show. At either end
  // the frame's own character goes back in place of the arrow.
  const bool below = p.first_shown + p.visible < (*table)[p.menu - 1].count();
  scr_put_cells(p.top, p.right - 1, p.first_shown > 0 ? 24 : line, attribute, 1);
  scr_put_cells(p.bottom, p.right - 1, below ? 25 : line, attribute, 1);
}

void draw_items(const Popup& p) {
  const Menu& menu = (*table)[p.menu - 1];
  // This wipes the highlight too, so callers invert the current item again afterwards.
  win_clear(p.window);
  for (int row = 0; row < p.visible; ++row) win_puts_at(p.window, row + 1, 1, menu.items[p.first_shown + row].c_str());
  draw_arrows(p);
}

// Gives nothing for an unknown or empty menu, or when the window does not open. Otherwise the list
// is on the screen with its remembered item highlighted, and the caller has to close the window.
std::optional<Popup> open_list(int number, int top, int left, int style, int visible_rows) {
  Menu* menu = menu_at(number);
  if (!menu || menu->count() == 0) return std::nullopt;
  Popup p;
  p.menu = number;
  p.visible = std::clamp(visible_rows, 1, menu->count());
  p.scrolls = p.visible < menu->count();
  // The frame adds a row above and below: 3 visible items from top 1 reach down to row 5.
  p.top = top, p.bottom = top + p.visible + 1, p.right = left + menu->widest + 2;
  p.window = win_open(p.top, left, p.bottom, p.right, menu->frame_fg, menu->frame_bg, style);
  if (p.window == 0) return std::nullopt;
  // Read once the window has drawn its frame and before an arrow covers it; draw_arrows needs the
  // character to take an arrow away.
  p.frame_cell = scr_get_cell(p.top, p.right - 1);
  win_set_attr(p.window, menu->item_fg, menu->item_bg);
  const int current = std::min(menu->remembered, menu->count() - 1);  // highlighted from the start
  // Scrolls just far enough to show the current item: item 6 of 10 with 4 rows gives 3, so it is
  // on the last row.
  p.first_shown = std::clamp(current - p.visible + 1, 0, menu->count() - p.visible);
  draw_items(p);
  highlight_item(p, current);
  return p;
}

// Moves the highlight to the item, scrolling the list when it lies outside the shown rows.
void move_to(Popup& p, int& current, int item) {
  // Takes the old highlight off, which must happen before first_shown changes because the row is
  // worked out from it.
  highlight_item(p, current);
  current = item;
  if (current < p.first_shown || current >= p.first_shown + p.visible) {
    // An item above the shown rows becomes the first of them, one below them the last. Wrapping
    // from the last item to item 0 therefore shows the top of the list.
    p.first_shown = std::clamp(current < p.first_shown ? current : current - p.visible + 1, 0,
                              (*table)[p.menu - 1].count() - p.visible);
    draw_items(p);
  }
  highlight_item(p, current);
}

// Up and Down with wrap until another key; the key that ended it, and the item then current.
int run_list(Popup& p, int& current) {
  const int n = (*table)[p.menu - 1].count();
  for (;;) {
    const int key = read_key();
    // Adding n before the remainder keeps it from going negative: Up from item 0 of 5 gives 4.
    if (key == kUp) move_to(p, current, (current + n - 1) % n);
    else if (key == kDown) move_to(p, current, (current + 1) % n);
    else if (key < kExtendedKey || key == kF1 || key == kLeft || key == kRight) return key;
  }
}

// ---- The pull-down under a bar entry ---------------------------------------------------------

struct PullDownEnd {
  int key = 0;
  int item = -1;  // 0-based; -1 when no pull-down was shown
};

PullDownEnd run_pull_down(int number, int column, int style) {
  Menu& menu = *menu_at(number);
  // A list that would pass column 79 moves left until its frame ends there: at column 70 with
  // items 20 wide, left becomes 57 and the right edge 79.
  const int left = column + menu.widest + 2 > 79 ? 77 - menu.widest : column;
  std::optional<Popup> p = open_list(number, 1, left, style, menu.count());
  // With no list to show, a key is still read, so that the bar can be moved along.
  if (!p) return {read_key(), -1};
  int current = std::min(menu.remembered, menu.count() - 1);
  const int key = run_list(*p, current);
  win_close(p->window);
  // Enter and Esc keep the place in the list and a typed character resets it to the top. F1, Left
  // and Right leave the remembered item as it was.
  if (key == kEnter || key == kEsc) menu.remembered = current;
  else if (key < kExtendedKey) menu.remembered = 0;
  return {key, current};
}

}  // namespace

// Returns the new menu's number, or 0 when the table is full. Items are cut to 29 characters and
// those past kMaxMenuItems are dropped. The text must not be null; an empty one makes a menu with
// one empty item.
int menu_create(int frame_fg, int frame_bg, int item_fg, int item_bg, const char* text) {
  try {
    if (!table) {
      table = std::make_unique<std::vector<Menu>>();
      // Room for the full table up front means it does not reallocate later, so pointers from
      // menu_at hold until menu_free_all.
      table->reserve(kMaxMenus);
      popup_stack = std::make_unique<std::vector<Popup>>();
      popup_stack->reserve(kMaxMenus);
    }
    if (static_cast<int>(table->size()) == kMaxMenus) return 0;
    Menu menu;
    std::string field;
    for (const char* c = text;; ++c) {
      // The closing NUL ends a field just as a comma does, so the last item needs no comma after
      // it.
      if (*c == ',' || *c == '\0') {
        if (menu.count() < kMaxMenuItems) menu.items.push_back(field.substr(0, kItemSize - 1));
        field.clear();
        if (*c == '\0') break;
      } else {
        field += *c;
      }
    }
    for (const auto& item : menu.items) menu.widest = std::max(menu.widest, static_cast<int>(item.size()));
    menu.item_prompts.resize(menu.items.size());
    menu.frame_fg = frame_fg, menu.frame_bg = frame_bg, menu.item_fg = item_fg, menu.item_bg = item_bg;
    table->push_back(std::move(menu));
  } catch (const std::bad_alloc&) {
    out_of_menu_memory("Menus");
  }
  return static_cast<int>(table->size());
}

// menus[0] is the bar and menus[e + 1] the pull-down of its 0-based entry e, so {1, 2, 3, 0} hangs
// menus 2 and 3 under the first two entries of menu 1. Returns -1 without a bar, 0 on Esc,
// otherwise the code of the choice, with kMenuHelp added for F1. The bar stays on the screen until
// menu_free_bar.
int menu_bar(const int* menus, int style) {
  Menu* bar = menu_at(menus[0]);
  if (!bar) return -1;
  // The item colours exchanged: foreground 0 on background 7 gives 07h.
  const uint8_t attribute = static_cast<uint8_t>(bar->item_bg + 16 * bar->item_fg);
  if (!bar_saved) {
    save_rows(bar_area, "BMenu");
    bar_saved = true;
  }
  const std::vector<int> columns = draw_entries(*bar, attribute);
  scr_put_cells(1, 0, 0xC4, attribute, scr.columns);

  // Bounded by the bar's entries as well, so an array with a pull-down for each entry needs no
  // closing 0.
  int pull_downs = 0;  // the array ends at its first 0
  while (pull_downs < bar->count() && menus[pull_downs + 1] != 0) ++pull_downs;
  const int n = bar->count();
  int entry = std::min(bar->remembered, n - 1);
  auto length = [&](int e) { return static_cast<int>(bar->items[e].size()); };
  invert_at(0, columns[entry], length(entry));
  for (;;) {
    hide_cursor();  // closing a pull-down over the bare screen brings the cursor back
    // An entry without a pull-down just waits for a key, and its item stays -1.
    PullDownEnd end = entry < pull_downs && menu_at(menus[entry + 1])
                          ? run_pull_down(menus[entry + 1], columns[entry], style)
                          : PullDownEnd{read_key()};
    if (end.key == kEnter || end.key == kF1) {
      normal_cursor();
      bar->remembered = entry;
      // Both parts count from 1, so an item of -1 becomes 0, the entry alone.
      return menu_code(entry + 1, end.item + 1) + (end.key == kF1 ? kMenuHelp : 0);
    }
    if (end.key == kEsc) {
      normal_cursor();
      bar->remembered = 0;
      return 0;
    }
    int next = entry;
    // The neighbour's pull-down opens on the next turn of the loop. A letter is looked up among
    // the bar's entries, not the list's items, and the last match counts; without a match the same
    // entry opens again.
    if (end.key == kLeft) next = (entry + n - 1) % n;
    else if (end.key == kRight) next = (entry + 1) % n;
    else
      for (int e = 0; e < n; ++e)
        if (same_letter(bar->items[e], end.key)) next = e;
    invert_at(0, columns[entry], length(entry));
    entry = next;
    invert_at(0, columns[entry], length(entry));
  }
}

void menu_free_bar() {
  if (!bar_saved) return;
  restore_rows(bar_area);
  bar_saved = false;
}

void menu_set_prompt(int menu, const char* text) {
  Menu* m = menu_at(menu);
  if (!m) return;
  // Longer text is cut to 80 characters. Setting a prompt also turns the prompt line on, which
  // menu_set_item_prompt does not do.
  m->prompt = std::string(text).substr(0, kMenuPromptSize);
  prompt_line = true;
}

void menu_prompt_on() { prompt_line = true; }
void menu_prompt_off() { prompt_line = false; }

void menu_set_item_prompt(int menu, int item, const char* text) {
  Menu* m = menu_at(menu);
  if (!m || item < 1 || item > m->count()) return;
  m->item_prompts[item - 1] = std::string(text).substr(0, kItemPromptSize);
}

void menu_set_colors(int menu, int frame_fg, int frame_bg, int item_fg, int item_bg) {
  Menu* m = menu_at(menu);
  if (!m) return;
  m->frame_fg = frame_fg, m->frame_bg = frame_bg, m->item_fg = item_fg, m->item_bg = item_bg;
}

// Returns the 1-based choice, or 0 on Esc and for an unknown or empty menu. The rows it covers are
// put back before it returns, unlike those under menu_bar.
int menu_horizontal(int menu) {
  Menu* m = menu_at(menu);
  if (!m || m->count() == 0) return 0;
  std::vector<uint16_t> under;
  save_rows(under, "B-Menu");
  const uint8_t attribute = static_cast<uint8_t>(m->item_bg + 16 * m->item_fg);
  const std::vector<int> columns = draw_entries(*m, attribute);
  hide_cursor();
  const int n = m->count();
  int entry = std::min(m->remembered, n - 1);
  auto show_prompt = [&] {
    if (!prompt_line) return;
    const std::optional<std::string>& text = m->item_prompts[entry] ? m->item_prompts[entry] : m->prompt;
    const uint8_t prompt_attribute = swapped_colours(scr.attribute);
    // Blanked first, so that a shorter prompt leaves nothing of a longer one. Row 2 is among the
    // saved rows, so the prompt goes when they are restored.
    scr_put_cells(2, 0, ' ', prompt_attribute, scr.columns);
    if (text) put_text(2, 0, *text, prompt_attribute);
  };
  // Works on whatever entry is current, so it is called once before entry changes and once after.
  auto toggle = [&] { invert_at(0, columns[entry], static_cast<int>(m->items[entry].size())); };
  toggle();
  show_prompt();
  int result = -1;
  while (result < 0) {
    const int key = read_key();
    int next = entry;
    if (key == kLeft) next = (entry + n - 1) % n;
    else if (key == kRight) next = (entry + 1) % n;
    else if (key == kEnter) result = entry + 1;
    else if (key == kEsc) result = 0;
    else {
      // A letter chooses at once, without Enter, and the first match counts.
      auto hit = std::find_if(m->items.begin(), m->items.end(), [&](const std::string& s) { return same_letter(s, key); });
      if (hit != m->items.end()) result = static_cast<int>(hit - m->items.begin()) + 1;
    }
    if (next != entry) {
      toggle();
      entry = next;
      toggle();
      show_prompt();
    }
  }
  // Esc leaves the remembered entry alone.
  if (result > 0) m->remembered = result - 1;
  restore_rows(under);
  normal_cursor();
  return result;
}

namespace {

// Runs an open pop-up until a choice or Esc; a chosen pop-up stays open on the stack while
// stacking is on.
int run_popup(Popup p) {
  Menu& menu = (*table)[p.menu - 1];
  hide_cursor();
  // Has to be the item open_list highlighted, or the first move would invert the wrong row.
  int current = std::min(menu.remembered, menu.count() - 1);
  int result = -1;
  while (result < 0) {
    const int key = run_list(p, current);
    if (key == kEnter) result = current + 1;
    else if (key == kEsc) result = 0;
    else {
      auto hit = std::find_if(menu.items.begin(), menu.items.end(), [&](const std::string& s) { return same_letter(s, key); });
      // Left, Right and F1 also end run_list; they match no item, so the list simply runs on.
      if (hit == menu.items.end()) continue;
      move_to(p, current, static_cast<int>(hit - menu.items.begin()));  // a stacked pop-up shows its choice
      result = current + 1;
    }
  }
  normal_cursor();
  if (result > 0) menu.remembered = result - 1;
  // Esc, stacking turned off or a full stack closes the window instead.
  if (stacking && result > 0 && static_cast<int>(popup_stack->size()) < kMaxMenus) popup_stack->push_back(p);
  else win_close(p.window);
  return result;
}

}  // namespace

int menu_popup(int menu, int top, int left, int style) {
  Menu* m = menu_at(menu);
  return m ? menu_popup_scroll(menu, top, left, style, m->count()) : 0;
}

int menu_popup_scroll(int menu, int top, int left, int style, int visible_rows) {
  std::optional<Popup> p = open_list(menu, top, left, style, visible_rows);
  if (!p) return 0;
  const Menu& m = (*table)[menu - 1];
  // A pop-up shows the menu's prompt as its window title; item prompts are not used here.
  if (m.prompt) win_title(p->window, m.prompt->c_str());
  return run_popup(*p);
}

void menu_stack_on() { stacking = true; }
void menu_stack_off() { stacking = false; }

// With pop-ups A and B stacked, closes B and runs A again. A leaves the stack first, because
// run_popup pushes it back if a choice is made with stacking on. Returns 0 when there is nothing
// to go back to, or on Esc.
int menu_step_back() {
  if (!popup_stack || popup_stack->empty()) return 0;
  win_close(popup_stack->back().window);
  popup_stack->pop_back();
  if (popup_stack->empty()) return 0;
  Popup below = popup_stack->back();
  popup_stack->pop_back();
  win_select(below.window);
  return run_popup(below);
}

void menu_close_stacked() {
  if (!popup_stack) return;
  // Closed from the newest down, the reverse of the order they were stacked in.
  for (auto p = popup_stack->rbegin(); p != popup_stack->rend(); ++p) win_close(p->window);
  popup_stack->clear();
}

void menu_free_all() {
  // Comes first because it needs the stack that is dropped below.
  menu_close_stacked();
  table.reset();
  popup_stack.reset();
  bar_area = {};
  // The saved rows are discarded, not put back, so menu_free_bar has to be called earlier if the
  // bar should leave the screen.
  bar_saved = false;
}
