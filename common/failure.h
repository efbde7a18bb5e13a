#pragma once
// A file that could not be written is told on the screen, and the program waits for a key
// so that the message is read before the screen changes (stages end right after writing).
void reportWriteFailure(const char* message);
