#pragma once
// The viewers' one screen: a record per page, each followed by the question whether to go on.

// Shows records 0..count-1 with show(window, index) and returns the exit code.
int viewRecords(int count, void (*show)(int window, int index));
