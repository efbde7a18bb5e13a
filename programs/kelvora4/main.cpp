// kelvora4: lets the user change the grades of the pair's two alternatives, criterion by
// criterion, and keeps the changes only when the user confirms them.

#include "adjust.h"
#include "exchange.h"
#include "forms.h"
#include "keyread.h"
#include "pc.h"
#include "problem.h"
#include "problem_display.h"
#include "stagescreen.h"
#include "win.h"

namespace {

Adjustment adj;
int winSide[2] = {0, 0};  // the A and B windows, by sideIndex
int winHelpLine = 0, winAdjust = 0;

constexpr const char* kSideTitles[2] = {" First alternative description", "Second alternative description"};

int sideWindow(Side side) { return winSide[sideIndex(side)]; }

// Shows or hides the bar; the cursor stays on the bar's first cell.
void bar() {
  win_invert(sideWindow(adj.side), adj.row, 1, kBarCells);
  win_goto(sideWindow(adj.side), adj.row, 1);
}

void drawRecord(Side side) {
  win_clear(sideWindow(side));
  win_title(sideWindow(side), kSideTitles[sideIndex(side)]);
  if (const Alternative* record = sideRecord(adj, side)) {
    printAlternative(*record);
    showCriterionValues(sideWindow(side), adj.firstRow, 2, *record);
  }
}

void openSide(Side side, int left, int right, Colours colours) {
  winSide[sideIndex(side)] = win_open(1, left, 18, right, colours.fg, colours.bg, 2);
  drawRecord(side);
}

void openAdjustWindow() {
  winAdjust = win_open(17, 1, 20, 79, kWhite, kMagenta, 2);
  win_title(winAdjust, " MAKE ADJUSTABLE ALTERNATIVE ");
  win_puts_at(winAdjust, 1, 1,
              "  Would You make one of the alternatives more convinient for You?\n"
              "  Just put cursor on the appropriate criteria and push PLUS key. ");
}

void openScreen() {
  win_select_redraws = 0;
  win_close_all();
  const int winCriteria = win_open(1, 1, 20, 14, kBlue, kLightGrey, 2);
  win_title(winCriteria, "CRITERIA");
  for (int c = 0; c < adj.m; ++c) {
    win_goto(winCriteria, adj.firstRow + c, 1);
    printShortName(criteria[c].name);
    win_printf_at(winCriteria, adj.firstRow + c, 12, "%d", c + 1);
  }
  openSide(Side::a, 15, 47, {kLightGrey, kBlue});
  openSide(Side::b, 47, 79, {kBlue, kLightGrey});
  winHelpLine = win_open(21, 1, 24, 79, kYellow, kBlack, 2);
  win_puts_at(winHelpLine, 1, 1,
              "   Up,Down - next criterion, (+,-) - change the criteria value\n"
              "   F1 - Help,  <-- , --> - change alternative,      ESC - exit ");
  openAdjustWindow();
  bar();
  win_goto(sideWindow(adj.side), adj.row, 1);
}

void redraw() {
  drawRecord(adj.side);
  bar();
  win_close(winAdjust);
  openAdjustWindow();
  win_goto(sideWindow(adj.side), adj.row, 1);
}

void switchSide(Side side) {
  if (side == adj.side) return;
  bar();
  adj.side = side;
  bar();
}

// Rewrites the row's 30 cells in the marking colours; the bar is taken off and put back so
// that it stays where it is.
void showMark(int c) {
  const int window = sideWindow(adj.side);
  bar();
  rewriteInColour(window, adj.firstRow + c, 1, kBarCells, kChosen);
  win_color(kListText);
  bar();
  // A's marks go under the adjustment question; B's on the free row above B's criteria.
  if (adj.side == Side::a)
    win_goto(winAdjust, 2, 26);
  else
    win_goto(sideWindow(Side::b), adj.firstRow - 2, 2);
  const int s = sideIndex(adj.side);
  for (int k = 0; k < adj.marked[s]; ++k) win_printf(" %d", adj.marks[s][k] + 1);
  win_goto(window, adj.row, 1);
}

void mark(int c) {
  bar();
  const bool added = markCriterion(adj, c);
  bar();
  if (added) showMark(c);
  win_goto(sideWindow(adj.side), adj.row, 1);
}

void explain() {
  const int window = win_open(1, 1, 12, 58, kWhite, kMagenta, 2);
  win_title(window, " MAKE ATTRACTIVE ALTERNATIVE ");
  win_puts(" You can now change some values of the criteria of the \n"
           " alternative so that this alternative will be a little \n"
           " better than second alternative. Try change the values \n"
           " of criteria not very much. In this case there is some \n"
           " probability that You can REALLY do this in Your own   \n"
           " problem. \n"
           "             You can use keys PLUS or MINUS to increase\n"
           " or decrease items You choosed. Just put the cursor to \n"
           " the desirable line and push the key PLUS or MINUS.    \n");
  read_key();
  win_close(window);
  win_goto(sideWindow(adj.side), adj.row, 1);
}

void adjustScreen() {
  openScreen();
  for (;;) {
    const int key = read_key();
    switch (key) {
      case kUp:
        bar();
        moveUp(adj);
        bar();
        break;
      case kDown:
        bar();
        moveDown(adj);
        bar();
        break;
      case kLeft: switchSide(Side::a); break;
      case kRight: switchSide(Side::b); break;
      case '+':
      case '-':
        if (!changeGrade(adj, key == '+' ? -1 : 1)) pc::dos_putc(7);  // at the end of the scale
        redraw();
        break;
      case kF1: explain(); break;
      case kEsc: return;
      default:
        if (const int c = markedCriterion(adj, key); c >= 0) mark(c);
        break;
    }
  }
}

}  // namespace

int main() {
  usePrograms(Program::kelvora4);
  scr_init();
  win_clear_screen();
  win_close_all();
  Pair pair{1, 2};
  int code = 0;
  readChoice(code, pair);
  const int n = readAlternatives();
  const int m = readCriteria();
  startAdjustment(adj, pair, n, m);

  adjustScreen();

  win_clear_screen();
  win_close(winHelpLine);
  const int question = win_open(21, 1, 24, 79, kYellow, kBlack, 2);
  win_puts_at(question, 1, 1, " Would You like continue with changed alternatives? (y/n) ");
  // Only what was read is written back: a table that could not be read is never replaced.
  if (read_key() == 'y' && adj.n > 0) {
    writeLog(adjustmentEvents(adj));
    keepAdjustment(adj);
    writeAlternatives("kelvalt1.dat", adj.n);
  }
  win_close_all();
  return 0;
}
