#pragma once
// The check at the start of kelvora: a window with the first problems the files have.

// Shows the window and waits for a key when the current folder's files have problems;
// does nothing for a folder that passes.
void showProblemsAtStart();
