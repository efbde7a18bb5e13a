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
  std::vector<std::optional<std::string>> itemPrompts;
  std::optional<std::string> prompt;
  int remembered = 0;
  int widest = 0;
  int itemBg = 0, itemFg = 0, frameFg = 0, frameBg = 0;

  int count() const { return static_cast<int>(items.size()); }
};

struct Popup {
  int menu = 0;
  int window = 0;
  int top = 0, bottom = 0, right = 0;
  uint16_t frameCell = 0;  // the top frame's cell where the arrows go
  int visible = 0;  // rows shown; the count of items when it does not scroll
  int firstShown = 0;
  bool scrolls = false;
};

std::unique_ptr<std::vector<Menu>> table;
std::unique_ptr<std::vector<Popup>> popupStack;
bool promptLine = false;
bool stacking = false;
std::vector<uint16_t> barArea;
bool barSaved = false;

[[noreturn]] void outOfMemory(const char* what) {
  out_of_memory(("Insufficient Memory : " + std::string(what)).c_str());
}

Menu* menuAt(int number) {
  if (!table || number < 1 || number > static_cast<int>(table->size())) return nullptr;
  return &(*table)[number - 1];
}

// ---- Keys ------------------------------------------------------------------------------

bool sameLetter(const std::string& text, int key) {
  return !text.empty() && key < kExtendedKey && ((static_cast<unsigned char>(text[0]) | 0x20) == (key | 0x20));
}

// ---- Screen rows under a bar -------------------------------------------------------------

void saveRows(std::vector<uint16_t>& buffer, const char* what) {
  const unsigned cells = static_cast<unsigned>(kSavedRows * scr.columns);
  try {
    buffer.resize(cells);
  } catch (const std::bad_alloc&) {
    outOfMemory(what);
  }
  scr_copy_in(0, buffer.data(), cells * 2);
}

void restoreRows(const std::vector<uint16_t>& buffer) {
  scr_copy_out(0, buffer.data(), static_cast<unsigned>(buffer.size() * 2));
}

void putText(int row, int column, const std::string& text, uint8_t attribute) {
  for (unsigned char c : text) scr_put_cells(row, column++, c, attribute, 1);
}

void invertAt(int row, int column, int count) {
  scr_goto(row, column);
  scr_invert_cells(count);
}



// Blanks row 0 in the attribute and writes the entries two columns apart; the start column
// of each entry.
std::vector<int> drawEntries(const Menu& menu, uint8_t attribute) {
  std::vector<int> columns;
  scr_put_cells(0, 0, ' ', attribute, scr.columns);
  int column = 0;
  for (const auto& item : menu.items) {
    columns.push_back(column);
    putText(0, column, item, attribute);
    column += static_cast<int>(item.size()) + 2;
  }
  return columns;
}

void hideCursor() { scr_cursor_hide(); }
void normalCursor() { scr_cursor_size(2); }

// ---- Vertical lists (pull-down and pop-up) ---------------------------------------------------

void highlightItem(const Popup& p, int item) {
  const Menu& menu = (*table)[p.menu - 1];
  win_invert(p.window, item - p.firstShown + 1, 1, menu.widest + 1);
}

// Arrows on the frame tell that more items lie above or below the shown rows.
void drawArrows(const Popup& p) {
  if (!p.scrolls) return;
  const uint8_t line = cell_character(p.frameCell);
  const uint8_t attribute = cell_attribute(p.frameCell);
  const bool below = p.firstShown + p.visible < (*table)[p.menu - 1].count();
  scr_put_cells(p.top, p.right - 1, p.firstShown > 0 ? 24 : line, attribute, 1);
  scr_put_cells(p.bottom, p.right - 1, below ? 25 : line, attribute, 1);
}

void drawItems(const Popup& p) {
  const Menu& menu = (*table)[p.menu - 1];
  win_clear(p.window);
  for (int row = 0; row < p.visible; ++row) win_puts_at(p.window, row + 1, 1, menu.items[p.firstShown + row].c_str());
  drawArrows(p);
}

std::optional<Popup> openList(int number, int top, int left, int style, int visibleRows) {
  Menu* menu = menuAt(number);
  if (!menu || menu->count() == 0) return std::nullopt;
  Popup p;
  p.menu = number;
  p.visible = std::clamp(visibleRows, 1, menu->count());
  p.scrolls = p.visible < menu->count();
  p.top = top, p.bottom = top + p.visible + 1, p.right = left + menu->widest + 2;
  p.window = win_open(p.top, left, p.bottom, p.right, menu->frameFg, menu->frameBg, style);
  if (p.window == 0) return std::nullopt;
  p.frameCell = scr_get_cell(p.top, p.right - 1);
  win_set_attr(p.window, menu->itemFg, menu->itemBg);
  const int current = std::min(menu->remembered, menu->count() - 1);  // highlighted from the start
  p.firstShown = std::clamp(current - p.visible + 1, 0, menu->count() - p.visible);
  drawItems(p);
  highlightItem(p, current);
  return p;
}

// Moves the highlight to the item, scrolling the list when it lies outside the shown rows.
void moveTo(Popup& p, int& current, int item) {
  highlightItem(p, current);
  current = item;
  if (current < p.firstShown || current >= p.firstShown + p.visible) {
    p.firstShown = std::clamp(current < p.firstShown ? current : current - p.visible + 1, 0,
                              (*table)[p.menu - 1].count() - p.visible);
    drawItems(p);
  }
  highlightItem(p, current);
}

// Up and Down with wrap until another key; the key that ended it, and the item then current.
int runList(Popup& p, int& current) {
  const int n = (*table)[p.menu - 1].count();
  for (;;) {
    const int key = readKey();
    if (key == kUp) moveTo(p, current, (current + n - 1) % n);
    else if (key == kDown) moveTo(p, current, (current + 1) % n);
    else if (key < kExtendedKey || key == kF1 || key == kLeft || key == kRight) return key;
  }
}

// ---- The pull-down under a bar entry ---------------------------------------------------------

struct PullDownEnd {
  int key = 0;
  int item = -1;  // 0-based; -1 when no pull-down was shown
};

PullDownEnd runPullDown(int number, int column, int style) {
  Menu& menu = *menuAt(number);
  const int left = column + menu.widest + 2 > 79 ? 77 - menu.widest : column;
  std::optional<Popup> p = openList(number, 1, left, style, menu.count());
  if (!p) return {readKey(), -1};
  int current = std::min(menu.remembered, menu.count() - 1);
  const int key = runList(*p, current);
  win_close(p->window);
  if (key == kEnter || key == kEsc) menu.remembered = current;
  else if (key < kExtendedKey) menu.remembered = 0;
  return {key, current};
}

}  // namespace

int menu_create(int frame_fg, int frame_bg, int item_fg, int item_bg, const char* text) {
  try {
    if (!table) {
      table = std::make_unique<std::vector<Menu>>();
      table->reserve(kMaxMenus);
      popupStack = std::make_unique<std::vector<Popup>>();
      popupStack->reserve(kMaxMenus);
    }
    if (static_cast<int>(table->size()) == kMaxMenus) return 0;
    Menu menu;
    std::string field;
    for (const char* c = text;; ++c) {
      if (*c == ',' || *c == '\0') {
        if (menu.count() < kMaxMenuItems) menu.items.push_back(field.substr(0, kItemSize - 1));
        field.clear();
        if (*c == '\0') break;
      } else {
        field += *c;
      }
    }
    for (const auto& item : menu.items) menu.widest = std::max(menu.widest, static_cast<int>(item.size()));
    menu.itemPrompts.resize(menu.items.size());
    menu.frameFg = frame_fg, menu.frameBg = frame_bg, menu.itemFg = item_fg, menu.itemBg = item_bg;
    table->push_back(std::move(menu));
  } catch (const std::bad_alloc&) {
    outOfMemory("Menus");
  }
  return static_cast<int>(table->size());
}

int menu_bar(const int* menus, int style) {
  Menu* bar = menuAt(menus[0]);
  if (!bar) return -1;
  const uint8_t attribute = static_cast<uint8_t>(bar->itemBg + 16 * bar->itemFg);
  if (!barSaved) {
    saveRows(barArea, "BMenu");
    barSaved = true;
  }
  const std::vector<int> columns = drawEntries(*bar, attribute);
  scr_put_cells(1, 0, 0xC4, attribute, scr.columns);

  int pullDowns = 0;  // the array ends at its first 0
  while (pullDowns < bar->count() && menus[pullDowns + 1] != 0) ++pullDowns;
  const int n = bar->count();
  int entry = std::min(bar->remembered, n - 1);
  auto length = [&](int e) { return static_cast<int>(bar->items[e].size()); };
  invertAt(0, columns[entry], length(entry));
  for (;;) {
    hideCursor();  // closing a pull-down over the bare screen brings the cursor back
    PullDownEnd end = entry < pullDowns && menuAt(menus[entry + 1])
                          ? runPullDown(menus[entry + 1], columns[entry], style)
                          : PullDownEnd{readKey()};
    if (end.key == kEnter || end.key == kF1) {
      normalCursor();
      bar->remembered = entry;
      return (entry + 1) * 256 + (end.key == kF1 ? 100 : 0) + end.item + 1;
    }
    if (end.key == kEsc) {
      normalCursor();
      bar->remembered = 0;
      return 0;
    }
    int next = entry;
    if (end.key == kLeft) next = (entry + n - 1) % n;
    else if (end.key == kRight) next = (entry + 1) % n;
    else
      for (int e = 0; e < n; ++e)
        if (sameLetter(bar->items[e], end.key)) next = e;
    invertAt(0, columns[entry], length(entry));
    entry = next;
    invertAt(0, columns[entry], length(entry));
  }
}

void menu_free_bar() {
  if (!barSaved) return;
  restoreRows(barArea);
  barSaved = false;
}

void menu_set_prompt(int menu, const char* text) {
  Menu* m = menuAt(menu);
  if (!m) return;
  m->prompt = std::string(text).substr(0, kMenuPromptSize);
  promptLine = true;
}

void menu_prompt_on() { promptLine = true; }
void menu_prompt_off() { promptLine = false; }

void menu_set_item_prompt(int menu, int item, const char* text) {
  Menu* m = menuAt(menu);
  if (!m || item < 1 || item > m->count()) return;
  m->itemPrompts[item - 1] = std::string(text).substr(0, kItemPromptSize);
}

void menu_set_colors(int menu, int frame_fg, int frame_bg, int item_fg, int item_bg) {
  Menu* m = menuAt(menu);
  if (!m) return;
  m->frameFg = frame_fg, m->frameBg = frame_bg, m->itemFg = item_fg, m->itemBg = item_bg;
}

int menu_horizontal(int menu) {
  Menu* m = menuAt(menu);
  if (!m || m->count() == 0) return 0;
  std::vector<uint16_t> under;
  saveRows(under, "B-Menu");
  const uint8_t attribute = static_cast<uint8_t>(m->itemBg + 16 * m->itemFg);
  const std::vector<int> columns = drawEntries(*m, attribute);
  hideCursor();
  const int n = m->count();
  int entry = std::min(m->remembered, n - 1);
  auto showPrompt = [&] {
    if (!promptLine) return;
    const std::optional<std::string>& text = m->itemPrompts[entry] ? m->itemPrompts[entry] : m->prompt;
    const uint8_t promptAttribute = swapped_colours(scr.attribute);
    scr_put_cells(2, 0, ' ', promptAttribute, scr.columns);
    if (text) putText(2, 0, *text, promptAttribute);
  };
  auto toggle = [&] { invertAt(0, columns[entry], static_cast<int>(m->items[entry].size())); };
  toggle();
  showPrompt();
  int result = -1;
  while (result < 0) {
    const int key = readKey();
    int next = entry;
    if (key == kLeft) next = (entry + n - 1) % n;
    else if (key == kRight) next = (entry + 1) % n;
    else if (key == kEnter) result = entry + 1;
    else if (key == kEsc) result = 0;
    else {
      auto hit = std::find_if(m->items.begin(), m->items.end(), [&](const std::string& s) { return sameLetter(s, key); });
      if (hit != m->items.end()) result = static_cast<int>(hit - m->items.begin()) + 1;
    }
    if (next != entry) {
      toggle();
      entry = next;
      toggle();
      showPrompt();
    }
  }
  if (result > 0) m->remembered = result - 1;
  restoreRows(under);
  normalCursor();
  return result;
}

namespace {

// Runs an open pop-up until a choice or Esc; a chosen pop-up stays open on the stack while
// stacking is on.
int runPopup(Popup p) {
  Menu& menu = (*table)[p.menu - 1];
  hideCursor();
  int current = std::min(menu.remembered, menu.count() - 1);
  int result = -1;
  while (result < 0) {
    const int key = runList(p, current);
    if (key == kEnter) result = current + 1;
    else if (key == kEsc) result = 0;
    else {
      auto hit = std::find_if(menu.items.begin(), menu.items.end(), [&](const std::string& s) { return sameLetter(s, key); });
      if (hit == menu.items.end()) continue;
      moveTo(p, current, static_cast<int>(hit - menu.items.begin()));  // a stacked pop-up shows its choice
      result = current + 1;
    }
  }
  normalCursor();
  if (result > 0) menu.remembered = result - 1;
  if (stacking && result > 0 && static_cast<int>(popupStack->size()) < kMaxMenus) popupStack->push_back(p);
  else win_close(p.window);
  return result;
}

}  // namespace

int menu_popup(int menu, int top, int left, int style) {
  Menu* m = menuAt(menu);
  return m ? menu_popup_scroll(menu, top, left, style, m->count()) : 0;
}

int menu_popup_scroll(int menu, int top, int left, int style, int visible_rows) {
  std::optional<Popup> p = openList(menu, top, left, style, visible_rows);
  if (!p) return 0;
  const Menu& m = (*table)[menu - 1];
  if (m.prompt) win_title(p->window, m.prompt->c_str());
  return runPopup(*p);
}

void menu_stack_on() { stacking = true; }
void menu_stack_off() { stacking = false; }

int menu_step_back() {
  if (!popupStack || popupStack->empty()) return 0;
  win_close(popupStack->back().window);
  popupStack->pop_back();
  if (popupStack->empty()) return 0;
  Popup below = popupStack->back();
  popupStack->pop_back();
  win_select(below.window);
  return runPopup(below);
}

void menu_close_stacked() {
  if (!popupStack) return;
  for (auto p = popupStack->rbegin(); p != popupStack->rend(); ++p) win_close(p->window);
  popupStack->clear();
}

void menu_free_all() {
  menu_close_stacked();
  table.reset();
  popupStack.reset();
  barArea = {};
  barSaved = false;
}
