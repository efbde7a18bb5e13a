#pragma once
// Whether the current folder holds a problem to start on.

#include <string>

// Empty when at least one of the two problem files is there; otherwise the lines that tell
// so, name the files missing and how to make a problem folder.
std::string noProblemHere();
