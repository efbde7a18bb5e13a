#include "sequence.h"

#include "exchange.h"

MenuAction menuAction(int menuCode) {
  switch (menuCode) {
    case 259: return MenuAction::adjust;
    case 262: return MenuAction::quitDialog;
    case 513: return MenuAction::viewAlternatives;
    case 514: return MenuAction::viewCriteria;
    case 769: return MenuAction::startChoice;
    case 770: return MenuAction::continueChoice;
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
