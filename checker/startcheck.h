#pragma once
// The check at the start of kelvora: a window with the first problems the files have.

#include "check.h"

// Shows the window and waits for a key when the check of the current folder's files found
// problems; does nothing for a folder that passes. The check reads the files into the
// problem's tables: it runs before the program reads its problem.
void showProblemsAtStart(const CheckResult& result);
