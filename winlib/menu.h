#pragma once
// Menus: a bar on the top line with a pull-down under each entry, and further menu forms.

constexpr int kMaxMenus = 20;
constexpr int kMaxMenuItems = 20;

int menu_create(int frame_fg, int frame_bg, int item_fg, int item_bg, const char* text);
// What menu_bar returns for the item (from 1) of the bar's entry (from 1) chosen with
// Enter; with F1 (help on the item) kMenuHelp more. 0: Esc.
constexpr int kMenuHelp = 100;
constexpr int menu_code(int entry, int item) { return entry * 256 + item; }
int menu_bar(const int* menus, int style);
void menu_free_bar();

// Further operations.
void menu_set_prompt(int menu, const char* text);
void menu_prompt_on();
void menu_prompt_off();
void menu_set_item_prompt(int menu, int item, const char* text);
void menu_set_colors(int menu, int frame_fg, int frame_bg, int item_fg, int item_bg);
int menu_horizontal(int menu);
int menu_popup(int menu, int top, int left, int style);
int menu_popup_scroll(int menu, int top, int left, int style, int visible_rows);
void menu_stack_on();
void menu_stack_off();
int menu_step_back();
void menu_close_stacked();
void menu_free_all();
