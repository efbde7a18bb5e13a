#pragma once
// The editor's text file: reading it (its old text kept in helpnew.dat), loading it, and
// writing it back after editing. Messages go to row 24.

#include <string>
#include <string_view>

#include "editor.h"

struct Loaded {
  bool ok = true;  // false when a line could not be added
  int cut = 0;     // lines of the file longer than a line the editor can hold
};

// Adds every line of the text: a line longer than 79 characters comes in pieces of 79, as
// a line is read, and each piece is cut to the editor's width.
Loaded loadText(Editor& editor, std::string_view text);

// The text of the file, its old text copied to helpnew.dat; a file that is not there gives
// an empty text. False (after telling why and a key) when it cannot be read or copied.
bool readText(const std::string& name, std::string& text);
// Says how many loaded lines were too long for the editor, and where the old text is.
void reportCut(const Editor& editor, int cut, const std::string& name);
// Edits until the text is written, or until the user gives up after it could not be (the
// file is unchanged then); the exit status, 0 or 1.
int editAndSave(Editor& editor, const std::string& name);
