/*
 * Joins DOS's two codes for an extended key into one number: 0 then 59 gives 315. The second read
 * must not flush, or it would lose the scan code.
 */
#include "keyread.h"

#include "pc.h"

namespace {

int completed(int c) { return c == 0 ? kExtendedKey + pc::dos_getch() : c; }

}  // namespace

int read_key() { return completed(pc::dos_flush_getch()); }

int read_key_as_typed() { return completed(pc::dos_getch()); }
