#include "containererror.h"

#include "pc.h"

ErrorHandlerSlot dlistErrors, slistErrors, lineEditorErrors;

void defaultContainerError(int code, const char* message) {
  pc::dos_eprintf("(%d) %s\n", code, message);
  pc::dos_exit(1);
}
