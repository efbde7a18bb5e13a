#pragma once
// The editor: a text as a list of lines, edited in a fixed rectangle of the screen through
// the direct console. It keeps a working copy of the line under the cursor (the line
// buffer) and a stack of deleted and copied lines.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "dlist.h"
#include "lineeditor.h"
#include "slist.h"

// One stored line of the text.
using Line = std::string;

// Shows editor error number (0 to 4); the default writes "edit - message" on row 24 and
// rings the bell.
using EditorErrorHandler = void (*)(int number);

class Editor {
 public:
  // One empty line, the rectangle blanked; error 0 and the end of the program (status 1)
  // when that cannot be had.
  Editor(int top, int left, int bottom, int right, uint8_t attribute);
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  static EditorErrorHandler setErrorHandler(EditorErrorHandler handler);

  // While loading: the text (cut to the width) goes into the current line, and a new empty
  // line after it becomes current. False after an error.
  bool addLine(std::string_view text);
  void toStart();
  // The key loop, until Alt+X or an error; the line under the cursor is stored first.
  // Gives the line count.
  int run();
  // Every line with a line end, the last (empty) one included.
  std::string text();

  // Lines are typed up to one character less than the width, so that the cursor at their
  // end stays inside the rectangle; a loaded line keeps the whole width.
  int width() const { return width_; }
  int lineCount() const { return lineCount_; }
  int lineNumber() const { return lineNumber_; }
  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorColumn_; }
  const std::string& lineBuffer() const { return buffer_; }

 private:
  void handle(uint16_t key);
  void edit(uint16_t key, bool modifies);
  bool store();
  void load();
  void moveTo(int number);
  bool goTo(int number);
  void redisplay(int fromRow);
  int lastColumn() const;
  void showLine(int row, std::string_view text);
  void vertical(int step);
  void pageUp();
  void pageDown();
  void toEnd();
  void backspace(uint16_t key);
  void del(uint16_t key);
  void joinNext();
  void joinPrevious();
  void split();
  void deleteLine();
  bool copyLine();
  void restoreLine();
  void restoreOnTop(std::unique_ptr<Line> line);
  void putBack(std::unique_ptr<Line> line);
  void showMode();
  void error(int number, bool quit);

  int lineNumber_ = 1;
  int lineCount_ = 1;
  std::string buffer_;
  bool quit_ = false;
  bool modified_ = false;
  int cursorRow_ = 0;
  int cursorColumn_ = 0;
  int desiredColumn_ = 0;
  bool keepColumn_ = false;
  int top_, left_, bottom_, right_;
  int width_, height_;
  uint8_t attribute_;
  uint16_t insertCursor_ = 0;  // the cursor shape found at the start, shown in insert mode
  dlist<Line> lines_;
  slist<Line> lineStack_;
  LineEditor field_;
};
