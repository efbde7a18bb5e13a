#include "failure.h"

#include "keyread.h"
#include "pc.h"

void reportWriteFailure(const char* message) {
  pc::dos_printf("%s - press any key ", message);
  readKey();
}
