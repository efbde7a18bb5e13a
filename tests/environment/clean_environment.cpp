// Every test program starts without the suite's own settings of whoever runs the tests, so
// a KELVORA_LOG=off or KELVORA_DISPLAY=mono in a developer's shell changes no result.
#include <cstdlib>

namespace {

struct CleanEnvironment {
  CleanEnvironment() {
    static constexpr const char* kSettings[] = {"KELVORA_LOG",      "KELVORA_DISPLAY",       "KELVORA_GRAPHICS",
                                                "KELVORA_GRAPHICS_MODE", "KELVORA_PALETTE", "KELVORA_SESSION_FD"};
    for (const char* setting : kSettings) unsetenv(setting);
  }
} const clean_environment;

}  // namespace
