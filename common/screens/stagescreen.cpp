#include "stagescreen.h"

#include <array>
#include <cctype>

#include "cells.h"
#include "con.h"
#include "keyread.h"
#include "pc.h"
#include "record.h"
#include "problem.h"
#include "scr.h"
#include "win.h"

void paintCells(int window, int row, int column, int count, Colours colours) {
  if (!win_select(window)) return;
  const uint8_t attribute = attribute_of(colours.fg, colours.bg);
  for (int i = 0; i < count; ++i) {
    const uint16_t cell = scr_get_cell(scr.top + row, scr.left + column + i);
    scr_put_cells(scr.top + row, scr.left + column + i, cell_character(cell), attribute, 1);
  }
}

void rewriteInColour(int window, int row, int column, int count, Colours colours) {
  char text[kLineSize * 2] = {};
  win_read_text(window, row, column, count, text);
  win_color(colours);
  win_puts_at(window, row, column, text);
}

int openInfoWindow(const char* title) {
  const int info = win_open(1, 1, 12, 60, kInfoWindow.fg, kInfoWindow.bg, 2);
  win_title(info, title);
  return info;
}

void closeAfterKey(int window) {
  win_color(kBodyText);
  read_key();
  win_close(window);
}

void drawKeyBar(uint8_t frameAttribute, int column, const char* keys) {
  con_open();
  con_box(2, frameAttribute, 24, 1, 24, 80);
  con_move(24, column);
  con_setattr(attribute_of(kLightGrey, kRed));
  con_puts(keys);
  con_close();
}

void showNothingToChoose(int right, const char* reason) {
  const int window = win_open(1, 1, 6, right, kHint.fg, kHint.bg, 1);
  win_goto(window, 1, 1);
  win_color(kBodyText);
  win_puts(reason);
  win_color(kHint);
  win_puts("\n Press any key to return to the menu.");
  read_key();
  win_close_all();
}

namespace {

constexpr int kNoticeRow = 23;
std::array<uint16_t, 80> underNotice{};
bool noticeShown = false;

}  // namespace

void showNotice(const std::string& text) {
  if (!noticeShown) con_save_rect(kNoticeRow, 0, kNoticeRow, 79, underNotice.data());
  noticeShown = true;
  con_open();
  con_move(kNoticeRow, 0);
  con_setattr(attribute_of(kYellow, kBlue));
  con_puts(text.substr(0, 80).c_str());
  con_clear_eol();  // the whole row, so that it reads apart from a frame line under it
  con_close();
}

void endNotice() {
  if (!noticeShown) return;
  noticeShown = false;
  con_restore_rect(kNoticeRow, 0, kNoticeRow, 79, underNotice.data());
}

int readStageKey() {
  if (const auto notice = pc::take_notice()) showNotice(*notice);
  const int key = read_key();
  endNotice();
  return key;
}

void takeBackStep() {
  const auto back = pc::take_back();
  if (!back) {
    showNotice(" Nothing to take back: the choice is at its start ");
    return;
  }
  // The step's words begin with what it was: "Answer: ...".
  std::string what = back->words.substr(0, back->words.find(':'));
  for (char& c : what) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  writeLog(logEvent("takeback").add("what", what).add("step", back->words).add("voids", static_cast<int>(back->voids)));
  pc::restart_session();
}
