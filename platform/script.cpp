// Key scripts: the keys of a scripted run, read from standard input.

#include "machine.h"

namespace pc::machine {

bool script_fill() { keys_ended(); }

}  // namespace pc::machine
