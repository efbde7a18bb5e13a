#include "keyread.h"

#include "pc.h"

namespace {

int completed(int c) { return c == 0 ? kExtendedKey + pc::dos_getch() : c; }

}  // namespace

int readKey() { return completed(pc::dos_flush_getch()); }

int readKeyAsTyped() { return completed(pc::dos_getch()); }
