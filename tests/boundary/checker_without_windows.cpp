// Stands for any file of the problem check: it reaches for the windows and must not build
// (the check draws nothing; it counts rows with the rules of text output alone).
#include "check.h"
#include "win.h"
