#include "failure.h"

#include "keyread.h"
#include "pc.h"

void holdMessage() {
  pc::dos_printf(" Press any key ");
  read_key();
}

void holdWriteFailure(const char* message) {
  pc::dos_printf("%s.", message);
  holdMessage();
}
