#include "keyread.h"

#include "pc.h"

int readKey() {
  int c = pc::dos_flush_getch();
  return c == 0 ? kExtendedKey + pc::dos_getch() : c;
}
