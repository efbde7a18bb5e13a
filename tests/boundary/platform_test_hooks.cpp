// Stands for any file above the platform: it reaches for the machine's test hooks and must
// not build (the boundary test expects the compiler's refusal).
#include "internal/pc_testing.h"
