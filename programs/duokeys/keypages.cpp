/*
 * Builds the four help pages as rows of code page 866 characters and writes a chosen one to the
 * screen under a title line. Small helpers make strings of an exact width (runs, padding,
 * centring, framed lines, headings), and one builder for each page stacks them into rows with the
 * box borders drawn in. The widths are worked out by arithmetic, so a text too long for its place
 * breaks the page instead of being cut. The pages are built together at the first request and
 * kept, and showing a page only looks it up and writes its rows.
 */
#include "keypages.h"

#include <string_view>
#include <vector>

#include "screen.h"

namespace {

// Code page 866 box characters and shades.
constexpr char kLightShade = '\xB0';
constexpr char kDarkShade = '\xB2';
constexpr char kFullBlock = '\xDB';
constexpr char kVertical = '\xBA';      // double
constexpr char kHorizontal = '\xCD';    // double
constexpr char kThinHorizontal = '\xC4';
constexpr char kTopLeft = '\xC9', kTopRight = '\xBB', kBottomLeft = '\xC8', kBottomRight = '\xBC';
// A tee is named for the side its branch points to, so kTeeRight stands on the left edge of a box
// and kTeeLeft on the right edge.
constexpr char kTeeDown = '\xCB', kTeeUp = '\xCA', kTeeRight = '\xCC', kTeeLeft = '\xB9', kCross = '\xCE';
constexpr char kThinTeeRight = '\xC7', kThinTeeLeft = '\xB6';  // double side, single line
constexpr char kLabelLeft = '\xB5', kLabelRight = '\xC6';       // a label on a double line

constexpr std::string_view kNextPage = "For next help page hit F1";
constexpr int kInner = kLineWidth - 2;

// n must not be negative: the cast would turn -1 into a huge size and the string constructor would
// throw. The helpers below pass on differences of widths, so their texts have to fit.
std::string run(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

// Counts the shown length, not the bytes, because heading markup takes bytes in the string but no
// columns on the screen.
std::string padded(std::string_view text, int width) { return std::string(text) + run(' ', width - shownLength(text)); }

// An odd column left over goes to the right: "F1" in 9 columns gets 3 fill characters before it
// and 4 after.
std::string centred(std::string_view text, int width, char fill = ' ') {
  int left = (width - shownLength(text)) / 2;
  return run(fill, left) + std::string(text) + run(fill, width - left - shownLength(text));
}

// Headings stand out: bright in text modes, underlined in graphics.
std::string heading(std::string_view title) { return "\xFF_" + std::string(title) + "\xFF."; }

// A double line with a heading near its left end.
std::string titled(std::string_view title, int width) {
  // The title's own size is counted, without the four markup bytes heading adds. "CURSOR MOVING"
  // in 28 columns gives 2 + 1 + 13 + 1 + 11.
  return run(kHorizontal, 2) + " " + heading(title) + " " + run(kHorizontal, width - 4 - static_cast<int>(title.size()));
}

// An action on the left, its key at the right, inside a box column.
std::string entry(std::string_view action, std::string_view key, int width) {
  // The gap is what remains after the leading space, the action and the key. "char left" with
  // "LEFT" in 28 columns leaves 14: 13 spaces before the key and 1 after. "start rectangular
  // fragment highlighting" with "SHIFT-F3" in 49 leaves 1, which goes between them, so the key
  // touches the border. Action and key together may take at most width - 1 characters.
  int gap = width - 1 - static_cast<int>(action.size() + key.size());
  int trailing = gap > 1 ? 1 : 0;
  return " " + std::string(action) + run(' ', gap - trailing) + std::string(key) + run(' ', trailing);
}

std::string framed(std::string_view text) { return kVertical + padded(text, kInner) + kVertical; }

// The closing box of pages 2 and 3, three lines over the whole width.
void nextPageBox(HelpPage& page) {
  // The rows are fixed, so a page that calls this must have its own text and blank row finished by
  // row 20, or they are overwritten.
  page[21] = kTopLeft + run(kHorizontal, kInner) + kTopRight;
  page[22] = kVertical + centred(kNextPage, kInner) + kVertical;
  page[23] = kBottomLeft + run(kHorizontal, kInner) + kBottomRight;
}

// A column of page 1's boxes: lines of text, and separators that open the next box.
struct Column {
  // The text of a cell is exactly as wide as its column. The borders are not part of it, since
  // their shape depends on the neighbouring column too.
  struct Cell {
    std::string text;
    bool separator = false;
  };
  int width;
  std::vector<Cell> cells;

  void add(std::string_view action, std::string_view key) { cells.push_back({entry(action, key, width)}); }
  void box(std::string_view title) { cells.push_back({titled(title, width), true}); }
};

Column leftColumn() {
  Column c{28, {}};
  c.add("char left", "LEFT");
  c.add("char right", "RIGHT");
  c.add("line down", "DOWN");
  c.add("line up", "UP");
  c.add("word left", "CTRL-LEFT");
  c.add("word right", "CTRL-RIGHT");
  c.add("page down", "PgDn");
  c.add("page up", "PgUp");
  c.add("to end of line", "SHFT-RIGHT");
  c.add("to start of line", "SHFT-LEFT");
  c.add("to end of text", "SHFT-DOWN");
  c.add("to start of text", "SHFT-UP");
  c.add("to 320-th line", "#320#j F2");
  c.box("MODES");
  c.add("Cyrillic/Latinic", "F9");
  c.add("insert/overtype", "INS");
  c.add("hypenation", "SHIFT-F6");
  c.add("justification", "SHIFT-F4");
  c.add("formatting", "SHIFT-F10");
  c.add("color/graphical", "SHIFT-F9");
  // A blank entry, which brings this column to 21 cells, the same number as the right one.
  c.add("", "");
  return c;
}

// Must have at least as many cells as the left column, because pageOne pairs them by index. 49
// columns here, 28 on the left and three borders make a row of 80.
Column rightColumn() {
  Column c{49, {}};
  c.add("start line fragment highlighting", "F3");
  c.add("start rectangular fragment highlighting", "SHIFT-F3");
  c.add("extend highlighting", "- using arrows");
  c.add("take fragment highlighted into pocket", "CTRL-F3");
  c.add("insert fragment from the pocket", "CTRL-F4");
  c.add("switch highlighting off", "F4");
  c.add("Highlighted fragment can be:", "");
  c.add("   moved to the right", "CTRL-F6");
  c.add("   moved to the left", "CTRL-F5");
  c.add("   reformat as a paragraph", "CTRL-F8");
  c.add("   replace all appearences of search context", "");
  c.add("   to replace context: seuence", "CTRL-F2");
  c.box("DELETE");
  c.add("current char", "DEL");
  c.add("previous char", "BACKSPACE");
  c.add("current line", "F3 CTRL-F3");
  c.add("fragment", "F3,arrows,CTRL-F3");
  c.box("MENU");
  c.add("call menu", "F10");
  c.add("select option in menu", "arrows,then ENTER");
  c.add("escape menu", "ESC");
  return c;
}

HelpPage pageOne() {
  HelpPage page;
  Column left = leftColumn(), right = rightColumn();
  page[0] = kTopLeft + titled("CURSOR MOVING", left.width) + kTeeDown + titled("TEXT FRAGMENTS", right.width) + kTopRight;
  // Cell i goes to row i + 1, below the titles, so 21 cells fill rows 1 to 21 and the bottom
  // border follows at row 22. Another cell in both columns would run into that border.
  for (std::size_t i = 0; i < left.cells.size(); ++i) {
    const Column::Cell &l = left.cells[i], &r = right.cells[i];
    // The middle border joins whichever side has a separator: MODES in row 14 branches to the
    // left, DELETE in row 13 and MENU in row 18 to the right.
    char middle = l.separator && r.separator ? kCross : l.separator ? kTeeLeft : r.separator ? kTeeRight : kVertical;
    page[i + 1] = (l.separator ? kTeeRight : kVertical) + l.text + middle + r.text + (r.separator ? kTeeLeft : kVertical);
  }
  page[22] = kBottomLeft + run(kHorizontal, left.width) + kTeeUp + run(kHorizontal, right.width) + kBottomRight;
  // The brackets make a std::string first; adding a char straight to a literal would move its
  // pointer instead of joining text.
  std::string label = kLabelLeft + (" " + std::string(kNextPage) + " ") + kLabelRight;
  page[23] = centred(label, kLineWidth, kLightShade);
  return page;
}

HelpPage pageTwo() {
  HelpPage page;
  const char* search[] = {
      " First of all contexts for search and replace must be defined. For this purpo-",
      " ces enter desired context into any place of current line. Mark this context  ",
      " from both sides with some delimiters, for example #. Then enter letter s-for ",
      " search context or r-for replace context to the right of second delimiter.    ",
      " Thep hit F2. All entered symbols will disappear and context will be stored.  ",
      "    After that: for search next appearence of the search ctxt hit - CTRL-F1   ",
      "    For replace founded search ctxt to replace ctxt hit           - CTRL-F2   ",
      "    For global replacement select fragment and hit                - CTRL-F2   ",
  };
  const char* formatting[] = {
      " - Reformat right side of the paragraph (cursor must stand at the             ",
      "   first line of the paragraph)                                    CTRL-F8    ",
      " - Reformat both left and right sides of the paragraph: highlight             ",
      "   the paragraph (using F3,arrows), then reformat it by            CTRL-F8    ",
      " Setting the paragraph bounds:                                                ",
      " - Put cursor at the first line of a paragraph you want to use as             ",
      "   a sample and hit                                                SHIFT-F7   ",
      " - Put cursor at desired horizontal position and mark this position           ",
      "   as a right bound (ALT-F7), as a left bound (F7), as indentation (CTRL-F7)  ",
  };
  // One title, 8 search lines, a separator, 9 formatting lines and the bottom border take rows 0
  // to 19, and the blank line row 20. One more line of text would push the blank line into the
  // closing box.
  int row = 0;
  page[row++] = kTopLeft + titled("CONTEXT SEARCH and REPLACE", kInner) + kTopRight;
  for (const char* line : search) page[row++] = framed(line);
  page[row++] = kTeeRight + titled("FORMATTING", kInner) + kTeeLeft;
  for (const char* line : formatting) page[row++] = framed(line);
  page[row++] = kBottomLeft + run(kHorizontal, kInner) + kBottomRight;
  page[row] = run(' ', kLineWidth);
  nextPageBox(page);
  return page;
}

HelpPage pageThree() {
  HelpPage page;
  const char* intro[] = {
      " To start printing call option 'Print' from menu. Hit F10 to call menu.       ",
      " There exist two ways of printing control:                                    ",
      "    - through printing control window (calling by ALT-0)                      ",
      "    - with the help of control sequences inside printed text.                 ",
  };
  struct Sequence {
    const char* letters;
    const char* meaning;
  } sequences[] = {
      {"+", "superscript line"},
      {"=", "main line"},
      {"-", "subscript line"},
      {"I#", "interval between lines (One of: 0.5, 1, 1.5, 2, 2.5, ...)"},
      {"U#fontName", "font name for font number # (0 to 9)"},
      {"P#", "pitch (0 pica, 1 elite, 2 proportional)"},
      {"R#", "right margin (proportional printing)"},
  };
  const char* menu[] = {
      "   Select item 'Print' from the main menu to enter to printer control menu.   ",
      "   Inside this menu you can select quality, pitch, left margin.               ",
      "   Use ENTER to change printer parameters inside print menu.                  ",
  };
  // The rows add up as on page 2: 3 for the head, 4 of intro, a heading, 7 sequences, a heading, 3
  // of menu and the border end at row 19.
  int row = 0;
  page[row++] = kTopLeft + run(kHorizontal, kInner) + kTopRight;
  page[row++] = kVertical + centred(heading("P  R  I  N  T  I  N  G"), kInner) + kVertical;
  page[row++] = kThinTeeRight + run(kThinHorizontal, kInner) + kThinTeeLeft;
  for (const char* line : intro) page[row++] = framed(line);
  page[row++] = framed(" " + heading("CONTROL SEQUENCES"));
  // The letters are padded to 11 columns so that the dashes line up; the longest, U#fontName,
  // takes 10.
  for (const Sequence& s : sequences)
    page[row++] = framed("    \xFF" + padded(s.letters, 11) + "- " + s.meaning);
  page[row++] = framed(" " + heading("PRINTER CONTROL MENU"));
  for (const char* line : menu) page[row++] = framed(line);
  page[row++] = kBottomLeft + run(kHorizontal, kInner) + kBottomRight;
  page[row] = run(' ', kLineWidth);
  nextPageBox(page);
  return page;
}

// Page 4: the function keys plain and with CTRL, SHIFT and ALT, two keys a block row.
struct Label {
  const char* first;
  const char* second;
};

// One row for each key from F1, one column for each block in the order plain, CTRL, SHIFT, ALT:
// kLabels[1][1] is CTRL-F2, "replace context". Neither half may be longer than kCellWidth;
// "highlight" just fits.
constexpr Label kLabels[10][4] = {
    {{"this help", ""}, {"search", "context"}, {"", "-"}, {"select", "font"}},
    {{"setting", "contexts"}, {"replace", "context"}, {"", "-"}, {"toggle", "underlin"}},
    {{"fragment", "highlight"}, {"take fgm", "in pockt"}, {"highlght", "rectangl"}, {"toggle", "italic"}},
    {{"unhigh-", "light"}, {"insert", "from pkt"}, {"justific", "mode"}, {"toggle", "boldface"}},
    {{"move left", "window"}, {"move fgm", "left"}, {"", "-"}, {"Loop", "format"}},
    {{"mov rght", "window"}, {"move fgm", "right"}, {"hypenatn", "mode"}, {"prepare", "contents"}},
    {{"left pos.", "paragraph"}, {"indenta-", "tion"}, {"setting", "paragra"}, {"right", "margin"}},
    {{"center", "line"}, {"reformat", "paragr."}, {"delete", "pages"}, {"set page", "delitrs"}},
    {{"RUS/LAT", "keyboard"}, {"", "-"}, {"color/gr", "mode"}, {"Zoom", "wondow"}},
    {{"call", "menu"}, {"", "-"}, {"formatt.", "mode"}, {"Russ/Eng", "language"}},
};

constexpr int kCellWidth = 9;
// Two cells, each with a full block after it: 20 columns, so four blocks fill 80.
constexpr int kBlockWidth = 2 * (kCellWidth + 1);

std::string keyName(int block, int key) {
  const char* prefixes[] = {"", "CTRL-", "SHIFT-", "ALT-"};
  // Eight characters instead of nine, which leaves a blank column before the cell's border.
  if (block == 2 && key == 10) return "SHFT-F10";
  return prefixes[block] + ("F" + std::to_string(key));
}

// Line 0, 1 or 2 of the cell of function key `key` in a block.
std::string cellLine(int block, int key, int line) {
  // Keys count from 1 and the table from 0.
  const Label& label = kLabels[key - 1][block];
  return centred(line == 0 ? keyName(block, key) : line == 1 ? label.first : label.second, kCellWidth);
}

HelpPage pageFour() {
  HelpPage page;
  const char* blocks[] = {"F1 - F10", "CTRL", "SHIFT", "ALT"};
  int row = 0;
  // Rows are put together by appending, which relies on each row of a new page starting out empty.
  for (const char* name : blocks) page[row] += centred(" " + std::string(name) + " ", kBlockWidth, kFullBlock);
  ++row;
  // Each pair takes three text rows and a solid one, so the five pairs fill rows 1 to 20. Pair 2,
  // for example, holds keys 5 and 6 in every block.
  for (int pair = 0; pair < 5; ++pair) {
    for (int line = 0; line < 3; ++line, ++row)
      for (int block = 0; block < 4; ++block)
        for (int key = 2 * pair + 1; key <= 2 * pair + 2; ++key) page[row] += cellLine(block, key, line) + kFullBlock;
    page[row++] = run(kFullBlock, kLineWidth);
  }
  // The literal is split before ESC because a hex escape takes all the hex digits that follow, and
  // E is one.
  page[row++] = "To get information about specific key hit it. To finish help hit    \xB2\xB2\xB2" "ESC\xB2\xB2\xB2   ";
  page[row++] = run(kThinHorizontal, kLineWidth);
  page[row] = run(' ', kLineWidth);
  return page;
}

}  // namespace

const std::string& helpTitle() {
  static const std::string title =
      run(kLightShade, 18) + " Bilingual word processor DUOVERB. Vers 6.50. " + run(kLightShade, 16);
  return title;
}

// The number counts from 1 and is not checked, so 0 or a number past the last page reads outside
// the array. The reference stays good until the program ends.
const HelpPage& helpPage(int number) {
  static const HelpPage pages[kHelpPages] = {pageOne(), pageTwo(), pageThree(), pageFour()};
  return pages[number - 1];
}

void showPage(int number) {
  writeLine(0, 0, helpTitle());
  const HelpPage& page = helpPage(number);
  // Screen row 0 holds the title, so page row 0 goes to screen row 1.
  for (int row = 1; row <= kPageLines; ++row) writeLine(row, 0, page[row - 1]);
}
