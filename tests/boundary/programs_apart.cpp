// Stands for any program's logic: it reaches for another program's logic (the comparison's
// stage) and must not build; what two programs share is a library of its own.
#include "problem.h"
#include "stage.h"
