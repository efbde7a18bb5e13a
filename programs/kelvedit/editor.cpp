#include "editor.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>

#include "bios.h"
#include "con.h"
#include "drawing.h"
#include "editkeys.h"
#include "pc.h"

namespace {

constexpr std::array<const char*, 5> kErrors = {
    "no memory to create editor", "replace failed, no memory", "line not linked, no memory",
    "line not saved, no memory", "line not copied, no memory",
};

void showError(int number) {
  showMessage(std::string("edit - ") + kErrors[static_cast<std::size_t>(number)]);
  bell();
}

EditorErrorHandler errorHandler = showError;

// A new line record, or null when memory runs out.
std::unique_ptr<Line> newLine(std::string_view text) {
  try {
    return std::make_unique<Line>(text);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

int length(const std::string& text) { return static_cast<int>(text.size()); }

}  // namespace

EditorErrorHandler Editor::setErrorHandler(EditorErrorHandler handler) {
  return std::exchange(errorHandler, handler ? handler : showError);
}

Editor::Editor(int top, int left, int bottom, int right, uint8_t attribute)
    : top_(top), left_(left), bottom_(bottom), right_(right), width_(right - left + 1), height_(bottom - top + 1),
      attribute_(attribute), field_(79, true) {
  field_.setMaxLength(right - left);
  std::unique_ptr<Line> first = newLine("");
  if (!first || !lines_.create(std::move(first))) {
    error(0, false);
    pc::dos_exit(1);
  }
  con_setattr(attribute_);
  con_scroll(top_, left_, bottom_, right_, 0);
  con_move(top_, left_);
  int row, column;
  bios::read_cursor(0, row, column, insertCursor_);
}

void Editor::error(int number, bool quit) {
  errorHandler(number);
  if (quit) quit_ = true;
}

bool Editor::addLine(std::string_view text) {
  buffer_ = text.substr(0, static_cast<std::size_t>(width_));
  modified_ = true;
  if (!store()) {
    error(1, false);
    return false;
  }
  buffer_.clear();
  std::unique_ptr<Line> line = newLine("");
  if (!line || lines_.insertAfter(std::move(line)) != 0) {
    error(2, false);
    return false;
  }
  ++lineNumber_;
  ++lineCount_;
  return true;
}

std::string Editor::text() {
  std::string out;
  lines_.toFirst();
  for (int number = 1; number <= lineCount_; ++number, lines_.moveForward(1)) {
    out += number == lineNumber_ ? buffer_ : *lines_.currentData();
    out += '\n';
  }
  moveTo(lineNumber_);
  return out;
}

int Editor::run() {
  quit_ = false;
  con_setattr(attribute_);
  while (!quit_) {
    con_move(top_ + cursorRow_, left_ + cursorColumn_);
    con_flush();
    if (!keepColumn_) desiredColumn_ = cursorColumn_;
    keepColumn_ = false;
    const uint16_t key = field_.getKey();
    if (key == editkey::altX) break;
    handle(key);
  }
  if (!store()) error(1, false);
  return lineCount_;
}

void Editor::handle(uint16_t key) {
  switch (editkey::character(key)) {
    case 0: break;
    case editkey::backspace: return backspace(key);
    case editkey::enter: return split();
    case editkey::ctrlBackspace: return deleteLine();
    default: return edit(key, true);
  }
  switch (key) {
    case editkey::left:
    case editkey::right:
    case editkey::home:
    case editkey::end:
    case editkey::ctrlLeft:
    case editkey::ctrlRight: return edit(key, false);
    case editkey::ins:
      edit(key, false);
      return showMode();
    case editkey::ctrlEnd:
    case editkey::ctrlHome: return edit(key, true);
    case editkey::up: return vertical(-1);
    case editkey::down: return vertical(1);
    case editkey::del: return del(key);
    case editkey::pgUp: return pageUp();
    case editkey::pgDn: return pageDown();
    case editkey::ctrlPgUp: return toStart();
    case editkey::ctrlPgDn: return toEnd();
    case editkey::altS:
      copyLine();
      if (!quit_ && lineNumber_ < lineCount_) vertical(1);
      return;
    case editkey::altR: return restoreLine();
    default: bell();
  }
}

void Editor::edit(uint16_t key, bool modifies) {
  field_.edit(buffer_, cursorColumn_, top_ + cursorRow_, left_, key);
  cursorColumn_ = std::min(field_.position(), lastColumn());
  if (key == editkey::right && field_.position() > cursorColumn_) bell();  // as at the end of a line
  if (modifies) modified_ = true;
}

bool Editor::store() {
  if (!modified_) return true;
  std::unique_ptr<Line> line = newLine(buffer_);
  if (!line) return false;
  lines_.replaceCurrent(std::move(line));
  modified_ = false;
  return true;
}

void Editor::load() {
  buffer_ = *lines_.currentData();
  modified_ = false;
}

void Editor::moveTo(int number) {
  const long here = lines_.index(), fromFirst = number - 1, fromLast = lines_.count() - number;
  if (std::labs(number - here) > std::min(fromFirst, fromLast)) {
    if (fromFirst <= fromLast) lines_.toFirst();
    else lines_.toLast();
  }
  lines_.moveBack(lines_.index() - number);
  lines_.moveForward(number - lines_.index());
}

bool Editor::goTo(int number) {
  if (!store()) {
    error(1, true);
    return false;
  }
  moveTo(number);
  lineNumber_ = number;
  load();
  return true;
}

// A loaded line may fill the whole width: at its end the cursor stops on the last
// character instead of on the frame.
int Editor::lastColumn() const { return width_ - 1; }

void Editor::showLine(int row, std::string_view text) { showText(top_ + row, left_, text, width_); }

void Editor::redisplay(int fromRow) {
  const int first = lineNumber_ - cursorRow_ + fromRow;
  for (int row = fromRow; row < height_; ++row) {
    const int number = first + row - fromRow;
    if (number > lineCount_) {
      showLine(row, "");
    } else if (number == lineNumber_) {
      showLine(row, buffer_);
    } else {
      moveTo(number);
      showLine(row, *lines_.currentData());
    }
  }
  moveTo(lineNumber_);
}

void Editor::vertical(int step) {
  if (step < 0 ? lineNumber_ == 1 : lineNumber_ == lineCount_) return;
  if (!goTo(lineNumber_ + step)) return;
  cursorColumn_ = std::min(desiredColumn_, length(buffer_));
  const int edge = step < 0 ? 0 : height_ - 1;
  if (cursorRow_ == edge) {
    con_scroll(top_, left_, bottom_, right_, step);
    showLine(edge, buffer_);
  } else {
    cursorRow_ += step;
  }
  keepColumn_ = true;
}

void Editor::pageUp() {
  if (lineNumber_ <= height_ - 1) return toStart();
  const int target = lineNumber_ - (height_ - 1);
  if (!goTo(target)) return;
  cursorRow_ = std::min(cursorRow_, target - 1);
  cursorColumn_ = 0;
  redisplay(0);
}

void Editor::pageDown() {
  const int target = lineNumber_ + height_ - 1;
  if (target >= lineCount_) return toEnd();
  if (!goTo(target)) return;
  cursorColumn_ = 0;
  redisplay(0);
}

void Editor::toStart() {
  if (!goTo(1)) return;
  cursorRow_ = 0;
  cursorColumn_ = 0;
  redisplay(0);
}

void Editor::toEnd() {
  if (!goTo(lineCount_)) return;
  cursorColumn_ = std::min(length(buffer_), lastColumn());
  cursorRow_ = std::min((height_ - 1) / 2, lineCount_ - 1);
  redisplay(0);
}

void Editor::backspace(uint16_t key) {
  if (cursorColumn_ == 0) return joinPrevious();
  edit(key, true);
}

void Editor::del(uint16_t key) {
  if (cursorColumn_ == length(buffer_)) return joinNext();
  const int column = cursorColumn_;
  edit(key, true);
  cursorColumn_ = column;
}

void Editor::joinNext() {
  if (lineNumber_ == lineCount_) return bell();
  lines_.moveForward(1);
  const Line* next = lines_.currentData();
  if (length(buffer_) + length(*next) >= width_) {
    lines_.moveBack(1);
    return bell();
  }
  buffer_ += *next;
  lines_.removeCurrent();
  --lineCount_;
  moveTo(lineNumber_);
  modified_ = true;
  redisplay(cursorRow_);
}

void Editor::joinPrevious() {
  if (lineNumber_ == 1) return bell();
  lines_.moveBack(1);
  const int previous = length(*lines_.currentData());
  lines_.moveForward(1);
  if (previous + length(buffer_) >= width_) return bell();
  lines_.removeCurrent();
  --lineCount_;
  const std::string removed = std::move(buffer_);
  --lineNumber_;
  moveTo(lineNumber_);
  load();
  cursorColumn_ = length(buffer_);
  if (cursorRow_ > 0) --cursorRow_;
  buffer_ += removed;
  modified_ = true;
  redisplay(cursorRow_);
}

void Editor::split() {
  const int column = cursorColumn_;
  std::string rest = buffer_.substr(static_cast<std::size_t>(column));
  buffer_.resize(static_cast<std::size_t>(column));
  modified_ = true;
  if (!store()) {
    buffer_ += rest;
    return error(1, true);
  }
  std::unique_ptr<Line> line = newLine(rest);
  if (!line || lines_.insertAfter(std::move(line)) != 0) {
    buffer_ += rest;
    modified_ = true;
    return error(2, true);
  }
  buffer_ = std::move(rest);
  ++lineNumber_;
  ++lineCount_;
  showText(top_ + cursorRow_, left_ + column, "", width_ - column);
  if (cursorRow_ == height_ - 1) {
    con_scroll(top_, left_, top_ + cursorRow_, right_, 1);
  } else {
    ++cursorRow_;
    con_scroll(top_ + cursorRow_, left_, bottom_, right_, -1);
  }
  showLine(cursorRow_, buffer_);
  cursorColumn_ = 0;
}

void Editor::deleteLine() {
  if (lineCount_ == 1) {
    if (!copyLine()) {
      quit_ = true;
      return;
    }
    buffer_.clear();
    modified_ = true;
    cursorRow_ = cursorColumn_ = 0;
    return redisplay(cursorRow_);
  }
  // The line as it stands goes onto the stack, and only then its stored form out of the
  // text: a line the stack cannot take stays where it is.
  std::unique_ptr<Line> line = newLine(buffer_);
  if (!line || lineStack_.pushFront(std::move(line)) != 0) return error(3, true);
  lines_.removeCurrent();
  const bool wasLast = lineNumber_ == lineCount_;
  --lineCount_;
  load();
  if (wasLast) {
    --lineNumber_;
    if (cursorRow_ > 0) --cursorRow_;
    cursorColumn_ = std::min(length(buffer_), lastColumn());
  } else {
    cursorColumn_ = std::min(desiredColumn_, length(buffer_));
  }
  redisplay(cursorRow_);
}

bool Editor::copyLine() {
  std::unique_ptr<Line> copy = store() ? newLine(buffer_) : nullptr;
  if (!copy || lineStack_.pushFront(std::move(copy)) != 0) {
    error(4, false);
    return false;
  }
  return true;
}

void Editor::restoreLine() {
  if (!store()) return error(1, true);
  if (lineStack_.empty()) return bell();
  std::unique_ptr<Line> line = lineStack_.popFront();
  if (lineNumber_ == 1) return restoreOnTop(std::move(line));
  lines_.moveBack(1);
  if (lines_.insertAfter(std::move(line)) != 0) {
    lines_.moveForward(1);
    putBack(std::move(line));
    return error(2, true);
  }
  ++lineCount_;
  cursorColumn_ = 0;
  load();
  redisplay(0);
}

// On line 1 the restored line goes in above it through an empty line split off at the start.
void Editor::restoreOnTop(std::unique_ptr<Line> line) {
  cursorColumn_ = 0;
  split();
  if (quit_) return putBack(std::move(line));
  lines_.moveBack(1);
  --lineNumber_;
  if (cursorRow_ > 0) --cursorRow_;
  buffer_ = *line;
  modified_ = true;
  showLine(cursorRow_, buffer_);
}

// A line the stack cannot take back is lost.
void Editor::putBack(std::unique_ptr<Line> line) { lineStack_.pushFront(std::move(line)); }

// Overwrite mode shows a block cursor, so the user sees which mode the keys are in.
void Editor::showMode() {
  const int start = insertCursor_ >> 8 & 0x1F, end = insertCursor_ & 0x1F;
  con_set_cursor(field_.insertMode() ? start : 0, end);
}
