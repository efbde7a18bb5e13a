#include "lineeditor.h"

#include <algorithm>
#include <new>

#include "con.h"
#include "drawing.h"
#include "editkeys.h"
#include "pc.h"

namespace {

// The changed part of the line, from its first difference to the end of the longer text.
void redraw(const std::string& before, const std::string& after, int row, int column) {
  const auto differ = std::mismatch(before.begin(), before.end(), after.begin(), after.end());
  const int from = static_cast<int>(differ.first - before.begin());
  const int to = static_cast<int>(std::max(before.size(), after.size()));
  if (from >= to) return;
  const auto changed = std::string_view(after).substr(std::min<std::size_t>(from, after.size()));
  showText(row, column + from, changed, to - from);
}

bool blank(char c) { return c == ' '; }

}  // namespace

LineEditor::LineEditor(int maxLength, bool insertMode) : insert_(insertMode), max_(maxLength) {
  try {
    saved_.reserve(static_cast<std::size_t>(maxLength) + 1);
  } catch (const std::bad_alloc&) {
    lineEditorErrors.raise(1, "line editor - not enough memory");
  }
}

uint16_t waitKey() {
  uint16_t code;
  do pc::bios_shift_state();
  while (!pc::bios_peek_key(code));
  return pc::bios_read_key();
}

uint16_t LineEditor::getKey() { return waitKey(); }

bool LineEditor::acceptChar(uint8_t character, const std::string&, int) { return character > 31; }

uint16_t LineEditor::mapKey(uint16_t key, const std::string&, int) { return key; }

int LineEditor::edit(std::string& text, int position, int row, int column, uint16_t key) {
  saved_ = text;
  position_ = std::clamp(position, 0, static_cast<int>(text.size()));
  length_ = static_cast<int>(text.size());
  const bool single = key != 0;
  if (!single) showText(row, column, text, std::max(max_, length_));
  for (;;) {
    if (!single) {
      con_move(row, column + position_);
      con_flush();
      key = getKey();
    }
    const std::string before = text;
    key = mapKey(key, text, position_);
    if (!single && (key == editkey::up || key == editkey::down || editkey::character(key) == editkey::enter)) {
      text.erase(text.find_last_not_of(' ') + 1);
      position_ = std::min(position_, static_cast<int>(text.size()));
    } else {
      handle(key, text);
    }
    length_ = static_cast<int>(text.size());
    redraw(before, text, row, column);
    if (single) return 4;
    if (editkey::character(key) == editkey::esc) return 0;
    if (editkey::character(key) == editkey::enter) return 1;
    if (key == editkey::up) return 2;
    if (key == editkey::down) return 3;
  }
}

void LineEditor::handle(uint16_t key, std::string& text) {
  const int end = static_cast<int>(text.size());
  if (const uint8_t c = editkey::character(key)) {
    if (c == editkey::backspace) {
      if (position_ == 0) return bell();
      --position_;
      if (insert_) text.erase(static_cast<std::size_t>(position_), 1);
      else text[position_] = ' ';
    } else if (c == editkey::esc) {
      text = saved_;
      position_ = std::min(position_, static_cast<int>(text.size()));
    } else if (acceptChar(c, text, position_)) {
      type(c, text);
    } else {
      bell();
    }
    return;
  }
  switch (key) {
    case editkey::left:
      if (position_ == 0) return bell();
      --position_;
      break;
    case editkey::right:
      if (position_ == end) return bell();
      ++position_;
      break;
    case editkey::home: position_ = 0; break;
    case editkey::end: position_ = end; break;
    case editkey::ctrlLeft: wordLeft(text); break;
    case editkey::ctrlRight: wordRight(text); break;
    case editkey::ins: insert_ = !insert_; break;
    case editkey::del:
      if (!insert_) return type(' ', text);
      if (position_ == end) return bell();
      text.erase(static_cast<std::size_t>(position_), 1);
      break;
    case editkey::ctrlEnd: text.erase(static_cast<std::size_t>(position_)); break;
    case editkey::ctrlHome:
      text.erase(0, static_cast<std::size_t>(position_));
      position_ = 0;
      break;
    default: bell();
  }
}

void LineEditor::type(uint8_t character, std::string& text) {
  const int end = static_cast<int>(text.size());
  if (insert_ || position_ == end) {
    if (end >= max_) return bell();
    text.insert(text.begin() + position_, static_cast<char>(character));
  } else {
    text[position_] = static_cast<char>(character);
  }
  ++position_;
}

void LineEditor::wordLeft(const std::string& text) {
  if (position_ > 0) --position_;
  while (position_ > 0 && !(!blank(text[position_]) && blank(text[position_ - 1]))) --position_;
}

void LineEditor::wordRight(const std::string& text) {
  const int end = static_cast<int>(text.size());
  if (position_ < end) ++position_;
  while (position_ < end && !(blank(text[position_ - 1]) && !blank(text[position_]))) ++position_;
}
