// Stands for any file of the problem files' library: it reaches for the key read of the
// window library and must not build (the boundary test expects the compiler's refusal).
#include "problem.h"
#include "keyread.h"
