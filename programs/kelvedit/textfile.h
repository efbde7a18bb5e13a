#pragma once
// Loading a text file into the editor.

#include <string_view>

#include "editor.h"

struct Loaded {
  bool ok = true;  // false when a line could not be added
  int cut = 0;     // lines of the file longer than a line the editor can hold
};

// Adds every line of the text: a line longer than 79 characters comes in pieces of 79, as
// a line is read, and each piece is cut to the editor's longest line.
Loaded loadText(Editor& editor, std::string_view text);
