// Stands for any file above the platform: it reaches for a private header and must not
// build (the boundary test expects the compiler's refusal).
#include "internal/machine.h"
