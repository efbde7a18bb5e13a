// kelvora3: the user orders each alternative's disadvantages against the other one by
// importance; a pair in which one side has none ends at once with the other abolished.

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
#include "ranking.h"
#include "win.h"

namespace {

constexpr int kFirstRow = 4;  // criterion c stands in row kFirstRow + c
constexpr int kMessageRow = 23;
constexpr uint8_t kWarning = kBlink | attribute_of(kLightGrey, kBlack);
constexpr uint8_t kMessageLine = attribute_of(kLightGrey, kBlue);

// main reads this count; rank lowers it by one when a dominated alternative is removed, and main
// then writes that many records back.
int n = 0;  // alternatives
int m = 0;  // criteria
Pair pair;
Ranking ranking;

// What the screen shows of each side: its window with the colours of a row that is not
// ranked (off and under the bar), and its ranking window.
struct SideView {
  Side side;
  Colours row, rowUnderBar;
  int window = 0;
  int rankWindow = 0;
};
// The entries must stand in sideIndex order, because view() indexes by it. Each side's bar colours
// are the other side's plain colours.
SideView views[] = {{Side::a, {kLightGrey, kBlue}, {kBlue, kLightGrey}},
                    {Side::b, {kBlue, kLightGrey}, {kLightGrey, kBlue}}};
SideView* active = &views[0];
// Both sides share this row, so switching sides keeps the bar on the same criterion.
int cursorRow = kFirstRow;

SideView& view(Side s) { return views[sideIndex(s)]; }
int criterionUnderCursor() { return cursorRow - kFirstRow; }

// Inverting is its own undo: one call shows the bar, the next hides it. While the bar is shown, a
// change of active or cursorRow needs one call before it and one after, or the old bar stays
// behind.
void bar() { win_invert(active->window, cursorRow, 1, kBarCells); }

// Writes over the row without clearing it, so a longer text already there has to go through
// clearMessage first.
void message(uint8_t attribute, int column, const char* text) {
  con_open();
  con_move(kMessageRow, column);
  con_setattr(attribute);
  con_puts(text);
  con_close();
}

void clearMessage(uint8_t attribute, int column) {
  con_open();
  con_move(kMessageRow, column);
  con_setattr(attribute);
  con_clear_eol();
  con_close();
}

// With blank set, two cells per criterion are wiped before printing. A removal needs this: going
// from " 3 1 5" to " 3 5" would otherwise leave the old last number standing.
void showRankList(const SideView& v, bool blank) {
  win_goto(v.rankWindow, 2, 16);
  win_color(kInfoWindow);
  if (blank) {
    for (int i = 0; i < m; ++i) win_puts("  ");
    win_goto(v.rankWindow, 2, 16);
  }
  const auto& list = rankList(ranking, v.side);
  for (int p = 0; p < m; ++p)
    if (list[p] != -1) win_printf(" %d", list[p] + 1);
}

void showRankLists(bool blank) {
  for (const SideView& v : views) showRankList(v, blank);
}

// Every ranked criterion's row in red, the bar kept on the cursor row of the active side.
void showMarks() {
  for (const SideView& v : views) {
    const auto& list = rankList(ranking, v.side);
    for (int p = 0; p < rankedCount(ranking, v.side); ++p) {
      const int row = kFirstRow + list[p];
      // The row under the bar needs its own colours: with plain kChosen the bar would vanish, and
      // the next bar() call, meant to hide it, would invert the row instead.
      paintCells(v.window, row, 1, kBarCells, &v == active && row == cursorRow ? kChosenUnderBar : kChosen);
    }
  }
  showRankLists(false);
}

// Clears the whole screen, so it has to run before the windows are opened.
void drawHeader() {
  con_open();
  con_setattr(attribute_of(kLightGrey, kBlack));
  con_move(0, 0);
  con_clear_eos();
  con_move(0, 1);
  con_setattr(attribute_of(kBrown, kCyan));
  con_puts("3 Probl Alt_Crit_Devlp Alt_Est Alt_Select");
  con_setattr(attribute_of(kLightGrey, kRed));
  con_puts("CRIT_RANK");
  con_setattr(attribute_of(kRed, kCyan));
  con_puts(" Alt_Comp Status New_Set Goal");
  con_close();
}

void drawCriteria() {
  const int window = win_open(1, 1, 16, 14, kBlue, kLightGrey, 2);
  win_title(window, "CRITERIA");
  for (int i = 0; i < m; ++i) {
    win_goto(window, kFirstRow + i, 1);
    printShortName(criteria[i].name);
    // The tenth criterion shows 0, which is also the key that digitKey maps to it.
    win_printf_at(window, kFirstRow + i, 12, "%d", (i + 1) % 10);
  }
}

void drawSide(SideView& v, int left, int right, const char* title, const Alternative& record) {
  v.window = win_open(1, left, 16, right, v.row.fg, v.row.bg, 2);
  win_title(v.window, title);
  win_goto(v.window, 1, 1);
  printAlternative(record);
  showCriterionValues(v.window, kFirstRow, 1, record);
}

void drawRankWindow(SideView& v, int left, int right) {
  v.rankWindow = win_open(17, left, 20, right, kInfoWindow.fg, kInfoWindow.bg, 2);
  win_title(v.rankWindow, " Ranking of disadvantages ");
  win_goto(v.rankWindow, 1, 1);
  win_puts("Give the numbers from most important\n");
  win_puts("to the less ");
}

void drawAdvice() {
  con_open();
  con_move(21, 0);
  con_setattr(attribute_of(kLightGrey, kBlue));
  con_puts("  Could You show the most important disadvantage  of the alternatives.          ");
  con_puts("  If it is too difficult task for You-don't worry, just press key F5 or F10.    ");
  con_close();
}

// The header wipes the screen, so it comes first; the bar comes last because it needs the window
// handle that drawSide stores in the view. The pair counts from 1 and the table from 0, hence the
// - 1; main has checked pairFits before this runs, so both indexes are in range.
void drawScreen() {
  drawHeader();
  drawCriteria();
  drawSide(view(Side::a), 15, 47, " The first alternative - A ", alternatives[pair.first - 1]);
  drawSide(view(Side::b), 47, 79, " The second alternative - B ", alternatives[pair.second - 1]);
  drawKeyBar(attribute_of(kBlue, kLightGrey), 1,
             " F1-Help  F2-Expand  F3-Status  F4 -Command  F5-Auto   F7-Menu    F10-continue");
  drawRankWindow(view(Side::a), 1, 40);
  drawRankWindow(view(Side::b), 41, 79);
  drawAdvice();
  active = &view(Side::a);
  cursorRow = kFirstRow;
  bar();
}

// The bar to the next or previous criterion, round at the ends.
void moveCursor(int step) {
  // With no criteria one row is assumed, so that the remainder below never divides by zero.
  const int rows = m > 0 ? m : 1;
  bar();
  // Adding rows keeps the value from going negative: with five criteria, going up from criterion 0
  // gives (0 - 1 + 5) % 5 = 4, which is row 8.
  cursorRow = kFirstRow + (criterionUnderCursor() + step + rows) % rows;
  bar();
}

void switchSide(Side to) {
  if (active->side == to) return;
  bar();
  active = &view(to);
  bar();
}

std::string nameOf(Side side) {
  return alternativeName(alternatives[(side == Side::a ? pair.first : pair.second) - 1]);
}

std::string pairWords(const char* between) { return nameOf(Side::a) + between + nameOf(Side::b); }

// A step of the ranking done: where a take-back goes back to.
void markStep(const char* what, const std::string& words) { pc::mark_keys(pc::Mark::step, std::string(what) + ": " + words); }

void markCriterion(const char* what, int c) { markStep(what, criterionName(c) + " of " + nameOf(active->side)); }

void insertKey() {
  switch (rankCriterion(ranking, active->side, criterionUnderCursor())) {
    case Ranked::notDisadvantage:
      message(kWarning, 1, "WARNING! Value is equal or better than value of next alternative.Press ENTER");
      // Holds the warning until a key is pressed; handleKey then returns true and rankLoop wipes
      // the row.
      read_key_as_typed();
      break;
    case Ranked::appended:
      paintCells(active->window, cursorRow, 1, kBarCells, kChosenUnderBar);
      showRankLists(false);
      markCriterion("Rank", criterionUnderCursor());
      break;
    // In both cases the lists are unchanged, so nothing is redrawn and no take-back step is
    // recorded.
    case Ranked::alreadyRanked:
    case Ranked::listFull:
      break;
  }
}

void deleteKey() {
  const bool removed = unrankCriterion(ranking, active->side, criterionUnderCursor()) == Unranked::removed;
  if (removed) showRankLists(true);
  // Runs even when nothing was removed: the criterion is then not in this side's list, so the row
  // simply gets its unranked colours again.
  paintCells(active->window, cursorRow, 1, kBarCells, active->rowUnderBar);
  if (removed) markCriterion("Unrank", criterionUnderCursor());
}

// A digit names a criterion; false when it showed warning 2, which then stays.
bool digitKey(int key) {
  // Key '1' gives criterion 0, '9' gives 8 and '0' gives 9.
  const int c = key == '0' ? 9 : key - '1';
  if (c >= m) return true;
  // Tested before the bar moves, so a refused digit leaves the cursor where it was.
  if (!isDisadvantage(ranking, active->side, c)) {
    message(kWarning, 1, "WARNING! This value is better than value of next door alternative.Press ENTER");
    return false;
  }
  bar();
  cursorRow = kFirstRow + c;
  bar();
  // A criterion that is already ranked still gets the bar, but no new colour and no take-back
  // step.
  const bool appended = rankCriterion(ranking, active->side, c) == Ranked::appended;
  if (appended) paintCells(active->window, cursorRow, 1, kBarCells, kChosenUnderBar);
  showRankList(*active, false);
  if (appended) markCriterion("Rank", c);
  return true;
}

void backToActive() { win_goto(active->window, cursorRow, 1); }

void showExpand() {
  // The window lies exactly over the other side's: columns 47 to 79 when A is active, 15 to 47
  // when B is. The active side stays readable beside it.
  const int left = active->side == Side::a ? 47 : 15;
  const int window = win_open(1, left, 16, left + 32, kLightGrey, kBlue, 2);
  win_clear(window);
  win_goto(window, 1, 1);
  win_color(kBodyText);
  const int c = criterionUnderCursor();
  // With no criteria the cursor still rests on the first row, which gives c = 0 and m = 0, so
  // there is nothing to print.
  if (c >= 0 && c < m) printCriterion(criteria[c]);
  read_key();
  win_close(window);
  backToActive();
}

void showStatus() {
  const int info = openInfoWindow(" STATUS OF STEADY-STATE ");
  // Adds two truth values, giving 0, 1 or 2. A side without disadvantages counts as complete, so
  // two alternatives with equal grades give 2 before anything is ranked.
  const int complete = completelyRanked(ranking, Side::a) + completelyRanked(ranking, Side::b);
  if (complete == 2) {
    win_color({kYellow, kBlack});
    win_puts(" You have finished ranking of disadvantages \n");
    win_color(kBodyText);
    win_puts("  You can now come to the next stage of decision    \n"
             " which include pairwase compensation of criteria.   \n"
             " Or You can as usual change ranks of some criteria. \n"
             " Remember that system will try add rank information \n"
             " using some formal analisys.                        ");
  } else if (complete == 1) {
    win_color({kYellow, kBlack});
    win_puts("You've ranked only one of two the best alternatives\n"
             " You are to rank disadvantages of two alternatives  \n"
             " using Your own preferences                         \n");
    win_color(kBodyText);
    win_puts(" Or You can as usual change ranks of some criteria. \n"
             " Remember that system will try add rank information \n"
             " using some formal analisys.                        \n");
  } else {
    win_color({kYellow, kBlack});
    win_puts(" You are to rank disadvantages of two alternatives  \n"
             " using Your own preferences                         \n");
    win_color({kRed, kLightGrey});
    win_puts(" Remember that system will try add rank information \n"
             " using some formal analisys.                        \n");
  }
  closeAfterKey(info);
}

void showCommands() {
  const int info = openInfoWindow(" LIST OF COMMAND ");
  win_puts("      You can now use different keys for managment     \n"
           " UP,DOWN - for moving cursor up and down the list of   \n"
           "           criteria of each alternative.               \n"
           " INS     - for ranking criteria. Put curcor on position\n"
           "           and press INS. Choosen will be in RED COLOR.\n"
           " DEL     - for cancel one of the chosen criteria.      \n"
           "     Remember,please - The selected criteria     have  \n");
  win_color(kChosen);
  win_puts("                RED COLOR                             ");
  closeAfterKey(info);
}

// True when it ranked what was left.
bool completeRanking() {
  // autoRank reports nothing, so its effect is found by comparing with a copy. Comparing la and lb
  // is enough, because the ranks change only together with them.
  const RankLists before = ranking.lists;
  autoRank(ranking);
  showMarks();
  return before.la != ranking.lists.la || before.lb != ranking.lists.lb;
}

void markCompleted() { markStep("Auto", "the rankings of " + pairWords(" and ")); }

// F10: the lists are completed; "y" goes on ranking, any other key ends the stage.
bool confirmEnd() {
  // The completion comes before the question and "y" does not undo it: the user goes on with full
  // lists and can still delete from them.
  const bool completed = completeRanking();
  message(kWarning, 1, " Would You like continue ranking inside this block? (y/n) ");
  // No Auto step is marked on this way out; rank marks the whole ranking as a step instead.
  if (read_key_as_typed() != 'y') return true;
  if (completed) markCompleted();
  // The question is longer than the text that follows, so its tail has to be cleared first.
  clearMessage(kMessageLine, 1);
  message(attribute_of(kLightGrey, kBlack), 1, " Press any key,please");
  return false;
}

// handleKey only notes what was asked for. rankLoop acts on it at the top of its next pass, after
// the message row is cleared and before another key is read.
enum class Request { none, menu, end };

// Handles one key; false when it leaves the message line as it is.
bool handleKey(int key, Request& request) {
  if (key >= '0' && key <= '9') return digitKey(key);
  switch (key) {
    case kUp: moveCursor(-1); break;
    case kDown: moveCursor(1); break;
    case kLeft: switchSide(Side::a); break;
    case kRight: switchSide(Side::b); break;
    case kIns: insertKey(); break;
    case kDel: deleteKey(); break;
    case kF1:
      runProgram("kelvhelp hlpA3");
      backToActive();
      break;
    case kF2: showExpand(); break;
    case kF3: showStatus(); break;
    case kF4: showCommands(); break;
    case kF5:
      if (completeRanking()) markCompleted();
      break;
    case kBackspace:
      takeBackStep();
      return false;  // what it says stays
    case kF7: request = Request::menu; break;
    case kF10: request = Request::end; break;
    default: break;
  }
  return true;
}

int rankLoop() {
  Request request = Request::none;
  for (;;) {
    if (request == Request::menu) return kToMenu;
    if (request == Request::end) {
      if (confirmEnd()) return kGoOn;
      // Without this reset the question would come up again at once, before any key could be
      // handled.
      request = Request::none;
    }
    const int key = readStageKey();
    // Esc has no effect here, and a message on the screen stays.
    if (key == kEsc) continue;
    if (handleKey(key, request)) clearMessage(kMessageLine, 0);
  }
}

int rank() {
  win_select_redraws = 0;
  win_close_all();
  drawScreen();
  // These are references into the table, not copies: they name the pair's records only until
  // abolishDominated shifts the table.
  const Alternative& a = alternatives[pair.first - 1];
  const Alternative& b = alternatives[pair.second - 1];
  // Has to come before rankLoop and completeRanking, because isDisadvantage reads the differences
  // stored here, which startRanking left at 0.
  const Dominance outcome = checkDominance(ranking, a, b);
  if (outcome == Dominance::none) {
    const int code = rankLoop();
    win_close_all();
    if (code == kGoOn) {
      writeLog(rankingEvents(ranking, outcome, a, b));
      markStep("Ranking", pairWords(" against "));
    } else
      writeLog(logEvent("stop").add("reason", "menu"));
    return code;
  }
  // Only the dominated side has disadvantages here; ranking them fills the lists that go to the
  // log and the rank file.
  completeRanking();
  message(kWarning, 0,
          outcome == Dominance::aBetter ? "WARNING !!!  Alternative A definitely BETTER than alt B. Press ENTER"
                                        : " WARNING !!!  Alternative B definitely BETTER than alt A. Press ENTER");
  read_key();
  // The log is built before the removal: with the pair 2 and 4 and B better, record 3 would move
  // into the slot that a refers to and be logged in its place.
  writeLog(rankingEvents(ranking, outcome, a, b));
  n = abolishDominated(outcome, pair, n);
  win_close_all();
  return kStageEnd;
}

// Without two different alternatives of the working set there is nothing to rank.
int refuse(const char* reason) {
  // The lists are still as startRanking left them, so after a refusal main writes the menu code
  // with empty lists.
  win_select_redraws = 0;
  drawHeader();
  showNothingToChoose(66, reason);
  return kToMenu;
}

}  // namespace

int main() {
  usePrograms(Program::kelvora3);
  sayWhereTheChoiceStands();
  scr_init();
  int fileCode = 0;  // the selection's code; this stage writes its own
  const bool choiceRead = readRankedPair(fileCode, pair) == 0;
  n = readAlternatives();
  m = readCriteria();
  // Comes before the pair is checked, since the lists are written out even when the pair is
  // refused.
  startRanking(ranking, m);
  win_clear_screen();
  win_close_all();

  int code = kToMenu;
  if (!choiceRead)
    code = refuse(" The pair cannot be read: KE_CHOICE is missing or unreadable.\n");
  else if (!pairFits(pair, n))
    code = refuse(" KE_CHOICE does not name two different alternatives of the\n working set KELVALT1.DAT.\n");
  else
    code = rank();

  // Only a dominance shortens the table, so the other endings leave the file alone.
  if (code == kStageEnd) writeAlternatives("kelvalt1.dat", n);
  win_clear_screen();
  win_close_all();
  // A successful read echoes the pair once more; the first echo was wiped when the screen was
  // cleared.
  readRankedPair(fileCode, pair);
  writeRanks(code, pair, ranking.lists, m);
  return 0;
}
