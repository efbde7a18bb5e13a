#pragma once
// Starting the other programs of the suite.

// A program name, optionally a blank and one argument ("kelvhelp hlpA2"). Waits for its end.
void runProgram(const char* commandLine);
