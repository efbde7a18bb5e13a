#include "sequence.h"

#include "exchange.h"
#include "menu.h"

MenuAction menuAction(int menuCode) {
  switch (menuCode) {
    case menu_code(1, 3): return MenuAction::adjust;
    case menu_code(1, 6): return MenuAction::quitDialog;
    case menu_code(2, 1): return MenuAction::viewAlternatives;
    case menu_code(2, 2): return MenuAction::viewCriteria;
    case menu_code(3, 1): return MenuAction::startChoice;
    case menu_code(3, 2): return MenuAction::continueChoice;
    default: return MenuAction::none;
  }
}

Step nextStep(Step stage, int code, bool started, bool fromMenu) {
  if (!started || code == kToMenu) return Step::menu;
  switch (stage) {
    case Step::selection:
      if (fromMenu) return code == kGoOn ? Step::ranking : Step::menu;
      return code == kStageEnd ? Step::finished : Step::ranking;
    case Step::ranking: return code == kStageEnd ? Step::selection : Step::comparison;
    case Step::comparison: return Step::selection;
    default: return Step::menu;
  }
}
