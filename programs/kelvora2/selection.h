#pragma once
// The pair chosen from the list of alternatives, and the scrolling list itself.

#include "exchange.h"
#include "record.h"

enum class Selection { none, firstOnly, both };

Selection selectionOf(Pair p);
bool isMember(Pair p, int k);
// INS on alternative k: it fills the first member that is still 0. False when k is already
// a member, both are chosen, or k is no alternative (k < 1).
bool choose(Pair& p, int k);
// DEL on alternative k: false when k is no member.
bool unchoose(Pair& p, int k);
// Completes the pair by the fixed rule: nothing chosen gives 1 and 2; a lone first member k
// gets k - 1 beside it, or 2 when k is 1.
void completePair(Pair& p);
// The record of the pair going on to the ranking: its members' names and who chose them
// ("user", or "system" once the system chose either).
LogEvent pairEvent(Pair p, bool bySystem);

// The list window: n alternatives, `rows` text rows, `offset` alternatives scrolled out
// above row 1, the highlight bar on `cursor`.
struct ListView {
  int n = 0;
  int rows = 0;
  int offset = 0;
  int cursor = 1;
};

// The list window spans screen rows 1 to listBottom(n); it has listBottom(n) - 2 text rows.
int listBottom(int n);
ListView listOf(int n);
// The alternative on a text row (the cursor row by default), 0 on an empty row.
int alternativeAt(const ListView& v, int row);
int underCursor(const ListView& v);
// The last text row that shows an alternative; the cursor never goes below it.
int lastRow(const ListView& v);

// What a cursor key did: the bar moved within the window, the list scrolled by one line
// (the row it uncovered must be drawn), or the bar wrapped to the other end.
enum class Move { row, scrolled, wrapped };
Move cursorUp(ListView& v);
Move cursorDown(ListView& v);
bool isAbove(const ListView& v, int k);
bool isBelow(const ListView& v, int k);
