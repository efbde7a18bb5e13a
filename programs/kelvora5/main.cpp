// kelvora5: compares the two reference alternatives of the pair through questions about
// pairs of situations, names the proven better one and offers to abolish the other.

#include <algorithm>
#include <string>

#include "contradiction.h"
#include "exchange.h"
#include "forms.h"
#include "keyread.h"
#include "launch.h"
#include "leaving.h"
#include "pc.h"
#include "problem.h"
#include "problem_display.h"
#include "record.h"
#include "proof.h"
#include "stage.h"
#include "stagescreen.h"
#include "win.h"

namespace {

int n = 0;  // alternatives
int m = 0;  // criteria
RankLists lists;
Proof proof;

int winA = 0, winB = 0, winMessage = 0, winQuestion = 0, winResult = 0;
int questions = 0;  // confirmed so far, for the record

std::string nameOf(int k) { return alternativeName(alternatives[k - 1]); }

// A step of the comparison done: where a take-back goes back to.
void markStep(const char* what, const std::string& words) { pc::mark_keys(pc::Mark::step, std::string(what) + ": " + words); }

std::string pairWords() { return nameOf(proof.a) + " against " + nameOf(proof.b); }

void closeWindow(int& window) {
  if (window != 0) win_close(window);
  window = 0;
}

void closeAll() {
  win_close_all();
  winA = winB = winMessage = winQuestion = winResult = 0;
}

void recolourRows(int window, const int16_t* list, int count, Colours colours) {
  for (int k = 0; k < count; ++k)
    if (list[k] >= 0 && list[k] < m) rewriteInColour(window, 7 + list[k], 1, kBarCells, colours);
}

void drawSide(int window, const Alternative& record, const int16_t* ownList, int ownCount,
              const int16_t* otherList, int otherCount) {
  win_clear(window);
  printAlternative(record);
  showCriterionValues(window, 7, 2, record);
  recolourRows(window, ownList, ownCount, kChosen);
  recolourRows(window, otherList, otherCount, kListText);
  win_color(kListText);
}

void drawSituations() {
  drawSide(winA, proof.sitA, proof.appA.data(), proof.nAppA, proof.appB.data(), proof.nAppB);
  drawSide(winB, proof.sitB, proof.appB.data(), proof.nAppB, proof.appA.data(), proof.nAppA);
}

void drawRecords(int windowA, int windowB) {
  drawSide(windowA, alternatives[proof.a - 1], proof.la.data(), proof.lenA, proof.lb.data(), proof.lenB);
  drawSide(windowB, alternatives[proof.b - 1], proof.lb.data(), proof.lenB, proof.la.data(), proof.lenA);
}

void openMessage() {
  winMessage = win_open(1, 3, 6, 78, kBlue, kLightGrey, 1);
  win_puts_at(winMessage, 1, 5,
              "     Compare two reference alternatives and choose the best one.   \n"
              " Use RIGHT and LEFT, UP and DOWN arrow to choose between different \n"
              " possibilities - [the best], [equals], [too hard to say definitly].\n"
              " Press ENTER to fix Your choice.");
}

struct AnswerView {
  Answer answer;
  const char* text;
  int column;
  int recolourFrom;
  int recolourCount;
};
constexpr AnswerView kAnswerViews[] = {
    {kABetter, " I prefer this object ", 5, 1, 35},
    {kBBetter, " I prefer this object ", 40, 40, 30},
    {kEqual, " It's seems these objects almost equivalent ", 10, 10, 55},
    {kHardToSay, " It's difficult to give some definite answer ", 10, 10, 55},
};

void showAnswer(Answer answer) {
  setAnswer(proof, answer);
  for (const AnswerView& view : kAnswerViews) {
    if (view.answer != answer) continue;
    win_clear(winQuestion);
    win_puts_at(winQuestion, 1, view.column, view.text);
    rewriteInColour(winQuestion, 1, view.recolourFrom, view.recolourCount, kChosen);
  }
}

void showExpand() {
  int descA = win_open(1, 3, 19, 40, kLightGrey, kBlue, 2);
  win_clear(descA);
  win_title(descA, " First alternative description");
  int descB = win_open(1, 41, 19, 78, kBlue, kLightGrey, 2);
  win_clear(descB);
  win_title(descB, "Second alternative description");
  drawRecords(descA, descB);
  read_key();
  closeWindow(descB);
  closeWindow(descA);
}

void showStatus() {
  int info = openInfoWindow(" STATUS OF STEADY-STATE ");
  win_color(kInfoHeading);
  win_printf(" You have finished ranking of the alternatives disadvantages \n");
  win_color(kBodyText);
  win_printf(" There are %d disadvantages of the left alt\n", proof.lenA);
  win_printf(" To this moment You have done %d disadvant\n", proof.pA);
  win_printf(" There are %d disadvantages of the right alt\n", proof.lenB);
  win_printf(" To this moment You have done %d disadvant\n", proof.pB);
  win_printf("  You can now come to the next step of decision making \n");
  win_printf(" which include pairwase comparision of referebce alternatives \n");
  read_key();
  closeWindow(info);
}

void showCommands() {
  int info = openInfoWindow(" LIST OF COMMAND ");
  win_puts("      You can use different keys for managment         \n"
           " RIGHT,LEFT,UP,DOWN arrows -                           \n"
           "     to choose between different possibilities -       \n"
           "     [the best], [equals], [too hard to say definitly].\n"
           " ENTER   - to fix Your choice.                         \n"
           " F1-Help, F7- stop and exit to Menu                    \n");
  read_key();
  closeWindow(info);
}

// The dialog on a "hard to say" answer; false when the user leaves for the main menu.
bool explainHardToSay() {
  win_clear(winMessage);
  win_color({kRed, kLightGrey});
  win_puts_at(winMessage, 2, 5,
              " In our mind there are at least two reasons for such answer :\n"
              " 1 - Two alternatives are very close & similar   \n"
              " 2 - Meaning of some criteria not very clear. Press 1 or 2\n ");
  int key = read_key();
  if (key != '1' && key != '2') {
    win_puts(" Be careful,please.Press 1 or 2 ");
    key = read_key();
  }
  if (key == '1') {
    win_color({kLightGrey, kRed});
    win_clear(winMessage);
    win_puts_at(winMessage, 2, 5,
                " May be You can agree that these alternatives are \n"
                " almost equal in some meaning ? (y,n) ");
    if (read_key() == 'y') {
      setAnswer(proof, kEqual);
      win_color({kBlue, kLightGrey});
    }
    win_clear(winMessage);
  } else if (key == '2') {
    win_clear(winMessage);
    win_puts_at(winMessage, 1, 1,
                " You can try now to express meaning of some criteria \n"
                " in more precise way, e.g. decompose some criteria.  \n"
                " If You decided to change something with criteria or \n"
                " alternatives, press 'y' and go to CREATE in MAIN MENU ");
    if (read_key() == 'y') {
      writeLog(logEvent("stop").add("reason", "criteria to be made clearer"));
      return false;
    }
    win_clear(winMessage);
  }
  return true;
}

void showWinner(const std::string& proofText) {
  closeWindow(winMessage);
  closeWindow(winQuestion);
  drawRecords(winA, winB);
  winResult = win_open(18, 3, 24, 78, kLightGrey, kBlue, 2);
  win_clear(winResult);
  win_puts_at(winResult, 2, 3, " Compare two alternatives.Your choice - THE BEST is ");
  win_color(kChosen);
  printShortName(alternatives[proof.a - 1].name, winResult, 2, 60);
  win_goto(winResult, 3, 68);
  win_color({kRed, kLightGrey});
  win_puts("\n Would You like to abolish the worst alternative (y/n)?");
  const int key = readStageKey();
  closeWindow(winResult);
  writeLog(logEvent(key != 'n' ? "drop" : "keep")
               .add("alternative", alternativeName(alternatives[proof.b - 1]))
               .add("against", alternativeName(alternatives[proof.a - 1]))
               .add("reason", "comparison")
               .add("proof", proofText));
  markStep(key != 'n' ? "Drop" : "Keep", nameOf(proof.b) + ", against " + nameOf(proof.a));
  if (key != 'n') n = abolishB(proof, n);
}

enum class NoProof { tryBOverA, end };

NoProof offerOtherDirection() {
  closeWindow(winMessage);
  winResult = win_open(18, 3, 24, 78, kLightGrey, kBlue, 2);
  win_clear(winResult);
  win_color({kRed, kLightGrey});
  win_puts_at(winResult, 2, 3, " We can't prove that A > B. Would You like try B > A (y,n)");
  if (readStageKey() == 'y') {
    writeLog(logEvent("try").add("left", alternativeName(alternatives[proof.b - 1]))
                 .add("right", alternativeName(alternatives[proof.a - 1])));
    markStep("Try", nameOf(proof.b) + " against " + nameOf(proof.a));
    tryBOverA(proof);
    closeAll();
    win_clear_screen();
    return NoProof::tryBOverA;
  }
  writeLog(undecidedEvent(proof, "not proven"));
  win_puts("\n  Would You like to change some assessments now? (y/n) ");
  const std::string words = pairWords();
  const int key = read_key();
  closeAll();
  if (key == 'y') runProgram("kelvora4");
  const int count = readAlternatives("kelvalt1.dat");
  if (count >= 0) n = count;
  markStep("Undecided", words);
  win_clear_screen();
  return NoProof::end;
}

// Results of one question.
enum class Asked { nextQuestion, tryBOverA, end, toMenu };

Asked confirm() {
  if (proof.answer == kHardToSay && !explainHardToSay())
    return Asked::toMenu;
  closeWindow(winQuestion);
  LogEvent question = questionEvent(proof, ++questions);
  const std::string answered = pairWords() + ", question " + std::to_string(questions);
  const auto contradiction = contradictionOfAnswer(judgementOf(proof), questions);
  const std::string proofText = proofWords(proof);  // the covers are reseeded when B wins
  const Outcome outcome = confirmAnswer(proof);
  question.add("result", outcomeName(outcome));
  if (outcome == Outcome::winner) question.add("better", alternativeName(alternatives[proof.a - 1]));
  writeLog(question);
  if (contradiction) writeLog(*contradiction);
  markStep("Answer", answered);
  switch (outcome) {
    case Outcome::winner:
      showWinner(proofText);
      return Asked::end;
    case Outcome::noWinner:
      writeLog(undecidedEvent(proof, "no winner"));
      pc::dos_printf("WARNING! It seems that You are prefering no one alternative. Try again");
      readStageKey();
      markStep("Undecided", pairWords());
      return Asked::end;
    case Outcome::systemError:
      writeLog(logEvent("stop").add("reason", "system error"));
      pc::dos_printf(" SYSTEM ERROR! Pass the protocol to me,please. Try session again");
      read_key();
      closeAll();
      return Asked::toMenu;
    case Outcome::cannotProveAB:
      return offerOtherDirection() == NoProof::tryBOverA ? Asked::tryBOverA : Asked::end;
    case Outcome::nextQuestion:
      break;
  }
  drawSituations();
  closeWindow(winMessage);
  return Asked::nextQuestion;
}

Asked ask() {
  for (;;) {
    openMessage();
    drawKeyBar(attribute_of(kBlue, kLightGrey), 1,
               " F1-Help  F2-Expand  F3-Status  F4 -Command F5 -Back   F7-Menu    F10-continue");
    winQuestion = win_open(20, 3, 22, 78, kCyan, kLightGrey, 2);
    showAnswer(kABetter);
    bool again = false;
    while (!again) {
      switch (readStageKey()) {
        case kF5:
        case kBackspace: takeBackStep(); break;
        case kLeft: showAnswer(kABetter); break;
        case kRight: showAnswer(kBBetter); break;
        case kDown: showAnswer(kEqual); break;
        case kUp: showAnswer(kHardToSay); break;
        case kEnter: return confirm();
        case kF1:
          runProgram("kelvhelp hlpA5");
          win_goto(winQuestion, scr.row, scr.column);
          break;
        case kF2: showExpand(); break;
        case kF3: showStatus(); break;
        case kF4: showCommands(); break;
        case kF7:
          closeAll();
          writeLog(logEvent("stop").add("reason", "menu"));
          return Asked::toMenu;
        case kF10:
          closeWindow(winQuestion);
          closeWindow(winMessage);
          again = true;
          break;
        default: break;
      }
    }
  }
}

// The comparison; its result is the stage result code.
int compare() {
  closeAll();
  win_clear_screen();
  orderPair(proof);
  for (;;) {
    if (!startSeries(proof)) {
      writeLog(undecidedEvent(proof, "nothing to compare"));
      return kGoOn;
    }
    writeLog(seriesEvent(proof));
    winA = win_open(1, 3, 19, 40, kLightGrey, kBlue, 2);
    winB = win_open(1, 41, 19, 78, kLightGrey, kBlue, 2);
    drawSituations();
    Asked asked = Asked::nextQuestion;
    while (asked == Asked::nextQuestion) asked = ask();
    if (asked == Asked::end) return kGoOn;
    if (asked == Asked::toMenu) return kToMenu;
  }
}

// A rank file that cannot be used sends the user back to the menu once the message is seen.
int refuse(const char* message) {
  if (message != nullptr) pc::dos_printf("%s", message);
  read_key();
  return kToMenu;
}

}  // namespace

int main() {
  usePrograms(Program::kelvora5);
  sayWhereTheChoiceStands();
  win_select_redraws = 0;
  win_clear_screen();
  n = readAlternatives("kelvalt1.dat");
  m = readCriteria();
  int code = 0;
  Pair pair;
  lists.la.fill(-1);
  lists.lb.fill(-1);
  const bool ranksRead = readRanks(code, pair, lists, m) == 0;
  scr_init();
  loadProof(proof, pair, lists, m);

  code = kGoOn;
  if (!ranksRead)
    code = refuse(nullptr);
  else if (checkRanks(pair, lists, n, m) != RankCheck::fits)
    code = refuse("\n The rank file KE_RANK.DAT does not fit the problem. Try session again\n");
  else
    code = compare();

  closeAll();
  win_clear_screen();
  std::copy_n(proof.la.begin(), kMaxCriteria, lists.la.begin());
  std::copy_n(proof.lb.begin(), kMaxCriteria, lists.lb.begin());
  writeRanks(code, Pair{proof.a, proof.b}, lists, m);
  // A working set that could not be read is left alone rather than replaced by nothing.
  if (n >= 0) writeAlternatives("kelvalt1.dat", n);
  win_close_all();
  return 0;
}
