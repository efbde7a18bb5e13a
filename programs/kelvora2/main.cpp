// kelvora2: the user marks the two alternatives that look best at first glance, or lets
// the system complete the pair; a single alternative left is shown as the winner.

#include <cstddef>
#include <cstring>
#include <string>

#include "con.h"
#include "forms.h"
#include "pc.h"
#include "exchange.h"
#include "keyread.h"
#include "launch.h"
#include "leaving.h"
#include "problem.h"
#include "problem_display.h"
#include "record.h"
#include "stagescreen.h"
#include "selection.h"
#include "win.h"

namespace {

constexpr int kGradeColumn = 11;
constexpr int kListRight = 35;

int n = 0;  // alternatives
int m = 0;  // criteria
Pair pair;
ListView list;

int winList = 0, winHint = 0, winDescription = 0, winPrompt = 0;

void putAt(int window, int row, int column, Colours colours, const char* text) {
  win_goto(window, row, column);
  win_color(colours);
  win_puts(text);
}

void bar(int row) { win_invert(winList, row, 1, kBarCells); }

// Up to `limit` characters of a line at the cursor of the list window, ending at its line
// end and before the last column: a character there, a tab past it or a line end would start
// a new line, which in the last text row scrolls the list.
void putInRow(const char* line, std::size_t limit) {
  for (std::size_t i = 0; i < limit && line[i] != '\0'; ++i) {
    const char c = line[i];
    if (c == '\n' || c == '\v' || c == '\f') return;
    if ((c == '\t' ? (scr.column | 7) + 1 : scr.column + 1) >= scr.width) return;
    const char one[] = {c, '\0'};
    win_puts(one);
  }
}

// The row of alternative k; its line ends never scroll the list window.
void drawRow(int k, int row) {
  const Alternative& a = alternatives[k - 1];
  win_goto(winList, row, 1);
  win_color(kListText);
  win_puts(" ");
  putInRow(a.name, 10);
  win_goto(winList, row, kGradeColumn);
  win_puts(" ");
  putInRow(a.grades, kLineSize);
  win_goto(winList, row, 1);
  paintCells(winList, row, 1, kBarCells, isMember(pair, k) ? kChosen : kListText);
}

// After the offset has shrunk by one: the list moves down and its new first row is drawn.
void showTopRow() {
  win_scroll(winList, 1, 1);
  drawRow(list.offset + 1, 1);
}

// After the offset has grown by one: the list moves up and its new last row is drawn.
void showBottomRow() {
  win_scroll(winList, 0, 1);
  drawRow(list.offset + list.rows, list.rows);
}

void drawListFromStart() {
  list.offset = 0;
  for (int k = 1; k <= n; ++k) {
    if (k <= list.rows) {
      drawRow(k, k);
    } else {
      ++list.offset;
      showBottomRow();
    }
  }
}

void openList() {
  constexpr const char* kTitle = " LIST of ALTERNATIVES ";
  winList = win_open(1, 1, listBottom(n), kListRight, kBlue, kLightGrey, 1);
  win_title(winList, kTitle);
  // The title, with its brackets, stands centred in the top frame line, in red.
  const int length = static_cast<int>(std::strlen(kTitle));
  paintCells(winList, 0, (kListRight - 1 - 2) / 2 - length / 2, length + 2, {kRed, kLightGrey});
  win_color(kListText);
}

void drawHeader() {
  con_open();
  con_setattr(attribute_of(kLightGrey, kBlack));
  con_move(0, 0);
  con_clear_eos();
  con_move(0, 1);
  con_setattr(attribute_of(kLightGrey, kRed));
  con_puts(" 2 ");
  con_move(0, 4);
  if (n == 1) {
    con_setattr(attribute_of(kBrown, kCyan));
    con_puts(" Description of Problem ");
    con_puts("-Two Alternatives Selection-Choice The Best ");
    con_setattr(attribute_of(kLightGrey, kRed));
    con_puts(" E N D ");
  } else {
    con_setattr(attribute_of(kBrown, kCyan));
    con_puts(" Description of Problem");
    con_setattr(attribute_of(kLightGrey, kRed));
    con_puts(" TWO ALTERNATIVES SELECTION ");
    con_setattr(attribute_of(kBlue, kLightGrey));
    con_puts(" Choice The Best from two");
  }
  con_close();
}

void openDescription() {
  winDescription = win_open(1, 36, 19, 79, kLightGrey, kBlue, 2);
  win_clear(winDescription);
  win_title(winDescription, " F2-DESCRIPTION of the ALTERNATIVE ");
}

void describe(int k) {
  if (k < 1 || k > n) return;
  win_clear(winDescription);
  win_goto(winDescription, 1, 1);
  win_color(kBodyText);
  printAlternative(alternatives[k - 1]);
  showCriterionValues(winDescription, 7, 2, alternatives[k - 1]);
}

void showBest() {
  putAt(winHint, 1, 1, kHint, "          ");
  putAt(winHint, 1, 8, kHint, " looks like 'The Best' \n");
  printShortName(alternatives[pair.first - 1].name, winHint, 1, 1);
}

void showPrompt(Colours colours, const char* line1, const char* line2) {
  win_clear(winPrompt);
  putAt(winPrompt, 1, 1, colours, line1);
  putAt(winPrompt, 2, 1, colours, line2);
}

void showBothChosen() {
  showPrompt({kRed, kLightGrey}, " You've choosed two alternatives. Now You can go to the next step (press F10",
             "to go to ranking disadvantages) or change Your mind (use Up,Down,DEL keys)  ");
}

void showSelection() {
  switch (selectionOf(pair)) {
    case Selection::none:
      putAt(winHint, 1, 1, kHint, "Choose two alternatives,please.\n");
      showPrompt({kLightGrey, kBlack}, " You didn't choose yet no one alternative. You can now select THE BEST one  ",
                 "alternative (as much as You think on the first glance).Use Up,Down,INS keys.");
      break;
    case Selection::firstOnly:
      showBest();
      showPrompt(kPromptLine, " You choosed only one of two the best alternatives. You can now select      ",
                 "the second alternative for comparision. Use Up,Down,INS keys,please.        ");
      break;
    case Selection::both:
      showBothChosen();
      break;
  }
}

void showF2Info() {
  const int info = openInfoWindow(" ADD INFO ABOUT F_KEY F2 ");
  win_color(kInfoHeading);
  win_puts(" F2 - for expanded and give info about ALT \n"
           " When You press F2 You can see full description\n"
           " of alternative which stay under cursor.");
  closeAfterKey(info);
}

constexpr const char* kFormalAnalysis =
    " pairwise comparision,one of which is the current best \n"
    " (on the first glance) alternative. If You find this   \n"
    " task rather hard, system will find these two items    \n"
    " using some formal analisys.                           \n";

void showStatus() {
  const int info = openInfoWindow(" STATUS OF STEADY-STATE ");
  switch (selectionOf(pair)) {
    case Selection::none:
      win_color(kInfoHeading);
      win_puts(" You didn't choose yet the best alternative \n");
      win_color(kBodyText);
      win_puts("      You can now select of a pair of alternatives for \n");
      win_puts(kFormalAnalysis);
      break;
    case Selection::firstOnly:
      win_color(kInfoHeading);
      win_puts(" You choosed only one of two the best alternative.    \n ");
      win_color(kBodyText);
      win_puts("      You can now select the second alternative for    \n");
      win_puts(kFormalAnalysis);
      break;
    case Selection::both:
      win_color(kInfoHeading);
      win_puts("    Now You have selected two best alternatives for \n");
      win_puts(" pairwise comparision,one of which is");
      win_color(kChosen);
      win_puts("          \n");
      printShortName(alternatives[pair.first - 1].name, info, 2, 40);
      // a name of ten characters or more leaves no line end of its own
      win_goto(info, 3, 1);
      win_color(kBodyText);
      win_puts(" and as to You - this alternative is the best one \n"
               " (on the first glance) alternative. You can now   \n"
               " go forward ( just push key F10 ) or change Your  \n"
               " choice using keys DEL and INS.                   \n");
      break;
  }
  closeAfterKey(info);
}

void showCommands() {
  const int info = openInfoWindow(" LIST OF COMMAND ");
  win_puts("      You can now use different keys for managment     \n"
           " UP,DOWN - for moving cursor during the list of alt's  \n"
           "           to the place which containes the best one.  \n"
           " INS     - for choose one of the best alternative.     \n"
           "           The chosen alt's will be in RED COLOR.      \n"
           " DEL     - for cancel one of the chosen alternative.   \n"
           "     Remember,please - The selected alternatives have  \n");
  win_color(kChosen);
  win_puts("                 RED COLOR                             ");
  closeAfterKey(info);
}

// F5: the pair completed by the fixed rule, the list drawn again with both members in view.
// Whether the system chose a member of the pair (F5, or completing it at the end).
bool pairBySystem = false;

void completeBySystem() {
  if (selectionOf(pair) != Selection::both) pairBySystem = true;
  completePair(pair);
}

// A step of the selection done: where a take-back goes back to.
void markStep(const char* what, const std::string& words) { pc::mark_keys(pc::Mark::step, std::string(what) + ": " + words); }

std::string nameOf(int k) { return alternativeName(alternatives[k - 1]); }

std::string pairWords() { return nameOf(pair.first) + " and " + nameOf(pair.second); }

void autoSelect() {
  const bool changes = selectionOf(pair) != Selection::both;
  completeBySystem();
  if (changes) markStep("Auto", "the pair " + pairWords());
  win_close(winList);
  openList();
  drawListFromStart();
  while (isAbove(list, pair.first)) {
    --list.offset;
    showTopRow();
  }
  paintCells(winList, pair.first - list.offset, 1, kBarCells, kChosen);
  showBest();
  win_color(kListText);
  while (isAbove(list, pair.second)) {
    --list.offset;
    showTopRow();
  }
  while (isBelow(list, pair.second)) {
    ++list.offset;
    showBottomRow();
  }
  list.cursor = pair.second - list.offset;
  paintCells(winList, list.cursor, 1, kBarCells, kChosenUnderBar);
  describe(pair.second);
  showBothChosen();
}

void cursorKey(int key) {
  bar(list.cursor);
  const Move move = key == kUp ? cursorUp(list) : cursorDown(list);
  if (move == Move::scrolled) key == kUp ? showTopRow() : showBottomRow();
  bar(list.cursor);
}

void insertKey() {
  const int k = underCursor(list);
  if (k == 0) return;
  describe(k);
  if (!choose(pair, k)) return;
  paintCells(winList, list.cursor, 1, kBarCells, kChosenUnderBar);
  markStep("Mark", nameOf(k));
}

void deleteKey() {
  const int k = underCursor(list);
  if (!unchoose(pair, k)) return;
  paintCells(winList, list.cursor, 1, kBarCells, kUnderBar);
  markStep("Unmark", nameOf(k));
}

void openHint(int top) {
  winHint = win_open(top, 1, 19, kListRight, kHint.fg, kHint.bg, 1);
  win_goto(winHint, 1, 1);
}

// The only alternative left is the winner.
int showWinner() {
  drawHeader();
  openList();
  drawListFromStart();
  openHint(4);
  win_color(kBodyText);
  win_puts("  YOU HAVE FINISHED THE CHOICE \n\n\n\n");
  win_color(kChosen);
  win_puts("  THIS IS THE BEST ALTERNATIVE  \n"
           "                                \n"
           "    The best wishes! Winner!    \n"
           "      Welcome again.            \n"
           "    Press any key, ppplease!    \n\n");
  openDescription();
  describe(1);
  read_key();
  win_close_all();
  writeLog(logEvent("winner").add("alternative", alternativeName(alternatives[0])));
  pc::mark_keys(pc::Mark::finished, alternativeName(alternatives[0]));
  pair = Pair{};
  return kStageEnd;
}

// A working set that is missing or empty leaves nothing to choose from.
int nothingToChoose() {
  drawHeader();
  showNothingToChoose(60, " There are no alternatives to choose from:\n"
                          " the working set KELVALT1.DAT is missing or empty.\n");
  pair = Pair{};
  return kToMenu;
}

int selectPair() {
  drawHeader();
  openList();
  drawListFromStart();
  openHint(listBottom(n) + 1);
  win_color(kBodyText);
  win_puts("Choose two alternatives,please.\n"
           " If You face difficulties -    \n"
           "don't worry,please. Press F5.  \n\n");
  // Placed by row: with ten alternatives the first line fills the row, and its own line
  // end would scroll the hint out of the window.
  win_printf_at(winHint, 5, 1, " There are %d alternatives       ", n);
  win_printf_at(winHint, 6, 1, " There are %d criteria          ", m);
  drawKeyBar(attribute_of(kBlack, kRed), 0,
             " F1-Help  F2-Expand  F3-Status  F4-Command  F5-Auto F7-Menu   F10-Exit_to_rank ");
  openDescription();
  describe(list.offset + 1);
  list.cursor = 1;
  bar(list.cursor);
  winPrompt = win_open(20, 1, 23, 79, kPromptLine.fg, kPromptLine.bg, 1);

  int key = 0;
  while (key != kF7 && key != kF10) {
    showSelection();
    win_color(kBodyText);
    key = readStageKey();
    switch (key) {
      case kBackspace: takeBackStep(); break;
      case kUp:
      case kDown: cursorKey(key); break;
      case kIns: insertKey(); break;
      case kDel: deleteKey(); break;
      case kF1:
        runProgram("kelvhelp hlpA2");
        win_goto(winPrompt, scr.row, scr.column);
        break;
      case kF2: describe(underCursor(list)); break;
      case kCtrlF2: showF2Info(); break;
      case kF3: showStatus(); break;
      case kF4: showCommands(); break;
      case kF5: autoSelect(); break;
      default: break;
    }
  }
  completeBySystem();
  win_close_all();
  if (key == kF7) {
    writeLog(logEvent("stop").add("reason", "menu"));
    return kToMenu;
  }
  writeLog(pairEvent(pair, pairBySystem));
  markStep("Pair", pairWords());
  return kGoOn;
}

}  // namespace

int main() {
  usePrograms(Program::kelvora2);
  sayWhereTheChoiceStands();
  scr_init();
  win_close_all();
  win_select_redraws = 0;
  n = readAlternatives();
  m = readCriteria();
  list = listOf(n);

  int code = kToMenu;
  if (n <= 0)
    code = nothingToChoose();
  else if (n == 1)
    code = showWinner();
  else
    code = selectPair();

  win_clear_screen();
  win_close_all();
  writeChoice(code, pair);
  return 0;
}
