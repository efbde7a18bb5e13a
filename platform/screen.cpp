// The screen and keys of the real terminal.

#include "machine.h"

namespace pc::machine {

void start_terminal() {}
void end_program() {}
void present() {}
void bell() {}
bool terminal_fill(bool) { keys_ended(); }
void terminal_flush() {}

}  // namespace pc::machine
