#pragma once
// What the main program does for a menu code, and which stage of the choice runs next.

enum class MenuAction { none, adjust, quitDialog, viewAlternatives, viewCriteria, startChoice, continueChoice };

MenuAction menuAction(int menuCode);

// The stages of the choice; finished: only one alternative is left, so the working set is
// restored before the menu comes back.
enum class Step { selection, ranking, comparison, finished, menu };

// The step after a stage that wrote the stage result code. started is false when the stage
// could not be run at all (its exchange file is then of an earlier run and means nothing);
// fromMenu marks the selection that starts a new choice.
Step nextStep(Step stage, int code, bool started, bool fromMenu);
