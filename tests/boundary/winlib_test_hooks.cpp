// Stands for any file above the window library: it reaches for the library's test hooks
// and must not build (the boundary test expects the compiler's refusal).
#include "internal/winlib_testing.h"
