// kelvora: the main program. It prepares the working set, shows the introduction, and runs
// the bar menu, from which the viewers, the adjustment and the choice procedure start.

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "check.h"
#include "events.h"
#include "exchange.h"
#include "folder.h"
#include "forms.h"
#include "keys.h"
#include "keyread.h"
#include "launch.h"
#include "leaving.h"
#include "menu.h"
#include "menutext.h"
#include "pc.h"
#include "options.h"
#include "problem.h"
#include "problemfolder.h"
#include "report.h"
#include "sequence.h"
#include "win.h"

namespace {

int stageCode = 0;
Pair pair{1, 2};
RankLists ranks;
int numberOfAlternatives = 0;
int numberOfCriteria = 0;
std::array<int, 5> menus{};

constexpr std::array<const char*, 4> kMenuKeys{"10100", "10200", "10300", "10400"};

// The working set starts again as a copy of the master set; a missing master gives none.
void resetWorkingSet() {
  numberOfAlternatives = std::max(0, readAlternatives(kAlternativesFile));
  // A copy of the master set: lost in a crash, it is made again at the next start.
  writeAlternatives("kelvalt1.dat", numberOfAlternatives, pc::Durability::handover);
}

void loadProblem() {
  resetWorkingSet();
  numberOfCriteria = readCriteria();
}

[[noreturn]] void leave(const char* words) {
  writeLog(logEvent("end"));
  win_close_all();
  menu_free_bar();
  win_clear_screen();
  if (words) pc::dos_printf("%s", words);
  pc::dos_exit(0);
}

void quitDialog() {
  win_clear_screen();
  pc::dos_printf("\n Would You like to continue ? (y/n) ");
  const int key = read_key();
  if (key != 'y' && key != 'Y') leave("\n Good Bye my dear!  See You next time. O.K.");
  pc::dos_printf("\n O.K. We are continue. Press any key,please. ");
  read_key();
  win_clear_screen();
}

constexpr const char* kStagePrograms[] = {"kelvora2", "kelvora3", "kelvora5"};

// A stage that was killed did not write its exchange file: the session starts again at the
// last step of the choice, or, when it cannot, the choice stops.
Step afterAKilledStage(const char* program) {
  if (const auto back = pc::restart_at_last_step(program))
    writeLog(logEvent("takeback").add("what", "restart").add("step", back->words).add("voids", static_cast<int>(back->voids)));
  return Step::menu;
}

// Runs one stage and reads the exchange file it wrote; the step that follows.
Step runStage(Step stage, bool fromMenu) {
  bool started = false;
  switch (stage) {
    case Step::selection:
      started = runProgram(kStagePrograms[0]);
      win_clear_screen();
      if (started) readChoice(stageCode, pair);
      break;
    case Step::ranking:
      win_clear_screen();
      win_close_all();
      stageCode = kGoOn;
      started = runProgram(kStagePrograms[1]);
      win_clear_screen();
      if (started) readRanks(stageCode, pair, ranks, numberOfCriteria);
      break;
    case Step::comparison:
      started = runProgram(kStagePrograms[2]);
      win_clear_screen();
      if (started) readRanks(stageCode, pair, ranks, numberOfCriteria);
      break;
    default: return Step::menu;
  }
  if (started && pc::child_was_killed()) return afterAKilledStage(kStagePrograms[static_cast<int>(stage)]);
  return nextStep(stage, stageCode, started, fromMenu);
}

// From the selection of a new choice or from the ranking of the last pair (Choice, its first
// and second item) until the choice returns to the menu.
void choice(Step step) {
  bool fromMenu = step == Step::selection;
  if (fromMenu) loadProblem();
  else numberOfAlternatives = std::max(0, readAlternatives("kelvalt1.dat"));
  writeLog(problemEvents(logEvent("choice").add("start", fromMenu ? "new" : "continue"), numberOfAlternatives,
                         numberOfCriteria, false));
  pc::mark_keys(pc::Mark::choice, fromMenu ? "new" : "continue");
  for (;;) {
    step = runStage(step, fromMenu);
    if (step == Step::menu && fromMenu) return;  // no choice begun: the main window stays
    if (step == Step::menu || step == Step::finished) break;
    win_clear_screen();
    fromMenu = false;
  }
  win_close_all();
  if (step == Step::finished) resetWorkingSet();
}

void act(int menuCode) {
  switch (menuAction(menuCode)) {
    case MenuAction::adjust:
      win_clear_screen();
      win_close_all();
      runProgram("kelvora4");
      win_clear_screen();
      break;
    case MenuAction::quitDialog: quitDialog(); break;
    case MenuAction::viewAlternatives:
      runProgram("kelvora1");
      win_clear_screen();
      break;
    case MenuAction::viewCriteria:
      runProgram("kelvor02");
      win_clear_screen();
      break;
    case MenuAction::startChoice: choice(Step::selection); break;
    case MenuAction::continueChoice: choice(Step::ranking); break;
    case MenuAction::none: break;
  }
}

constexpr int kFrameTop = 3, kFrameLeft = 4, kFrameBottom = 21, kFrameRight = 76;
constexpr int kFrameRows = kFrameBottom - kFrameTop - 1;
constexpr int kFrameTextWidth = kFrameRight - kFrameLeft - 3;  // a blank column on either side

// The check at the start: a window with the first problems the folder's files have, until
// a key; nothing for a folder that passes. The check reads the files into the problem's
// tables: it runs before the program reads its problem.
void showProblemsAtStart(const CheckResult& result) {
  if (result.findings.empty()) return;
  const int window = win_open(kFrameTop, kFrameLeft, kFrameBottom, kFrameRight, 15, 4, 2);
  win_title(window, " The problem files need mending ");
  win_color(15, 4);
  const std::size_t count = result.findings.size();
  win_printf_at(window, 1, 2, "%zu %s in this folder's files%s", count, count == 1 ? "problem" : "problems",
                count == 1 ? ":" : "; the first:");
  int row = 3;
  for (const Finding& finding : result.findings) {
    const auto lines = findingLines(finding, kFrameTextWidth);
    if (row + static_cast<int>(lines.size()) > kFrameRows - 1) break;
    for (const std::string& line : lines) win_puts_at(window, row++, 2, line.c_str());
    ++row;
  }
  win_color(14, 4);
  win_puts_at(window, kFrameRows, 2, "kelvcheck tells them all. Press a key to go on.");
  read_key();
  win_close(window);
}

constexpr const char* kIntroduction = "kelvhelp 00000";

// The session from its start: begun again after a take-back, with the keys up to the step
// before replayed. It returns when the menu is left, or to begin again.
void runSession(const CheckResult& problems, const KeysStart& keys, bool resumed) {
  stageCode = 0;
  pair = Pair{1, 2};
  win_clear_screen();
  loadProblem();
  numberOfAlternatives = std::max(0, readAlternatives("kelvalt1.dat"));
  writeLog(problemEvents(logEvent("session").add("mode", resumed ? "resume" : "new"), numberOfAlternatives,
                         numberOfCriteria, true));
  scr_init();
  win_text_mode(80);
  showProblemsAtStart(problems);
  runProgram(kIntroduction);
  const int mainWindow = win_open(2, 1, 24, 79, kLightGrey, kBlue, 2);
  if (keys.stoppedKept) win_puts_at(mainWindow, 21, 2, "Last choice stopped: kelvora --resume goes on with it");
  if (keys.keepFailed)
    win_puts_at(mainWindow, 21, 2, "The stopped choice cannot be kept: this session's keys are not recorded");

  std::array<char, kMenuTextSize> text{};
  for (std::size_t i = 0; i < kMenuKeys.size(); ++i) {
    readMenuText(kMenuKeys[i], text.data());
    menus[i] = menu_create(kBlue, kLightGrey, kBlue, kLightGrey, text.data());
  }

  // A pair whose first member is 3 does not end the program: the menu stays.
  for (int code; !pc::session_restarting() && (code = menu_bar(menus.data(), 1)) > 0;) act(code);
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = parseOptions(argc, argv);
  switch (options.mode) {
    case Options::Mode::help: std::fputs(kUsage, stdout); return 0;
    case Options::Mode::wrong:
      std::fprintf(stderr, "kelvora: %s\n%s", pc::printable(options.error).c_str(), kUsage);
      return 2;
    case Options::Mode::report: return printReport(options.file, options.format);
    default: break;
  }
  // Before anything is written: a folder without a problem is left as it was.
  if (const std::string none = noProblemHere(); !none.empty()) {
    std::fprintf(stderr, "kelvora: %s\n", none.c_str());
    return 1;
  }
  KeysStart keys = readKeys(options);
  if (!keys.error.empty()) {
    std::fprintf(stderr, "kelvora: %s\n", keys.error.c_str());
    return keys.status;
  }
  // The introduction starts (and the session with it) while the keys' record begins, the
  // folder is checked and the problem read.
  prepareProgram(kIntroduction);
  startKeys(keys, options);
  usePrograms(Program::kelvora);
  pc::allow_restarts();
  sayWhereTheChoiceStands(keys.kept);
  win_clear_screen();
  const CheckResult problems = checkProblem();  // before the problem is read: it reads the files into the tables
  for (;;) {
    runSession(problems, keys, options.mode == Options::Mode::resume);
    if (!pc::session_restarting()) break;
    win_close_all();
    menu_free_bar();
    menu_free_all();
    pc::start_session_again();
    prepareProgram(kIntroduction);
  }
  leave(nullptr);
}
