#pragma once
// Pieces of the stage screens: their colours by role, recolouring cells of a window, the
// information windows, the key bar on row 24 and the screen for nothing to choose from.

#include <cstdint>
#include <string>

#include "colours.h"

// The colours of the stage screens by what they show.
constexpr Colours kListText{kBlue, kLightGrey};       // rows of a list, the criteria column
constexpr Colours kChosen{kRed, kLightGrey};          // a chosen alternative, a ranked or marked criterion
constexpr Colours kChosenUnderBar{kLightGrey, kRed};  // the same under the highlight bar
constexpr Colours kUnderBar{kLightGrey, kBlue};       // a plain row under the highlight bar
constexpr Colours kBodyText{kLightGrey, kBlue};       // descriptions and messages
constexpr Colours kHint{kRed, kCyan};                 // the hint window
constexpr Colours kInfoHeading{kMagenta, kGreen};     // the first lines of an information window
constexpr Colours kInfoWindow{kWhite, kMagenta};      // information windows and questions
constexpr Colours kPromptLine{kYellow, kBlack};       // the prompt window at the bottom

// Lists with a cursor show a highlight bar of this many cells.
constexpr int kBarCells = 30;

// Gives count cells from (row, column) of the window the colours, keeping the text and the
// drawing attribute.
void paintCells(int window, int row, int column, int count, Colours colours);
// Writes the text shown in count cells from (row, column) again in the colours; the drawing
// colours stay so and the cursor follows the text.
void rewriteInColour(int window, int row, int column, int count, Colours colours);
// The information window of F2, F3 and F4: rows 1-12, columns 1-60, white on magenta,
// double frame, with the title.
int openInfoWindow(const char* title);
// Waits for a key in light grey on blue, then closes the window.
void closeAfterKey(int window);
// The function-key bar: a frame line in frameAttribute along row 24 and the keys over it,
// in light grey on red, from the column.
void drawKeyBar(uint8_t frameAttribute, int column, const char* keys);
// A stage that has nothing to choose from: the reason (its lines ending in '\n') in a hint
// window of rows 1-6 from column 1 to `right`, a key waited for, every window closed.
void showNothingToChoose(int right, const char* reason);

// A notice on row 23 over what is there, until endNotice puts the row back: what a
// take-back took back, or that there is nothing to take back.
void showNotice(const std::string& text);
void endNotice();
// A key read as the stage screens read theirs, with a take-back's notice shown while the
// first key after it is awaited.
int readStageKey();
// F5 or Backspace: the last step of the choice taken back. The record notes it and the
// session starts again with its keys up to the step before; this returns only when there
// is nothing to take back, and says so.
void takeBackStep();
