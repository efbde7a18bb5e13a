#pragma once
// Starting the other programs of the suite.

// A program name, optionally a blank and one argument ("kelvhelp hlpA2"). Waits for its end.
// Returns true when the program was started (its exit status is not looked at); false after
// "\nEXEC failed\n" on the error stream and a key (the caller's next screen would hide it).
bool runProgram(const char* commandLine);
// Starts the program ahead, held before it shows anything, so that the runProgram of the
// same command line that follows has most of its start behind it.
void prepareProgram(const char* commandLine);
