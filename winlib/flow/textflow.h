#pragma once
// How the window library's text output moves along a line, as a header of its own: the
// problem check counts a text's rows with the same rules, without the windows.

#include <cstdint>

// The column a line starts at, the first column past its end, and whether a tab past the
// end begins a new line or stops at the last column.
struct LineRules {
  int origin;
  int end;
  bool tab_wraps;
};

// One character of text output at `column`: bell, backspace, tab, line feed (also 11 and
// 12), carriage return and 127 act; any other code shows as the PC font's glyph through
// put_glyph (at the column before it moves on). new_line and bell are the caller's.
template <typename PutGlyph, typename NewLine, typename Bell>
void text_output(uint8_t c, int& column, const LineRules& rules, PutGlyph put_glyph, NewLine new_line, Bell bell) {
  switch (c) {
    case 127:
      break;
    case 7:
      bell();
      break;
    case 8:
      if (column > rules.origin) --column;
      break;
    case 9:
      column = (column | 7) + 1;
      if (column < rules.end) break;
      if (rules.tab_wraps) new_line();
      else column = rules.end - 1;
      break;
    case 10:
    case 11:
    case 12:
      new_line();
      break;
    case 13:
      column = rules.origin;
      break;
    default:
      put_glyph(c);
      if (++column >= rules.end) new_line();
  }
}
