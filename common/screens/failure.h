#pragma once
// Failures the user must read: the programs end or redraw right after them, so once the
// message is on the screen the program waits for a key.

// Writes " Press any key " at the cursor and waits for a key.
void holdMessage();
// A file that could not be written: the message at the cursor, then holdMessage. usePrograms
// makes it the file code's report.
void holdWriteFailure(const char* message);
