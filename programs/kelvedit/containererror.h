#pragma once
// The error handlers of the editor's containers and its line field: one replaceable
// handler per kind, called with a code (1 out of memory, 2 the list is empty) and a message.

#include <utility>

using ContainerErrorHandler = void (*)(int code, const char* message);

// Writes "(code) message" on the standard error output and ends the program with status 1.
void defaultContainerError(int code, const char* message);

class ErrorHandlerSlot {
 public:
  // A null handler puts the default back.
  ContainerErrorHandler set(ContainerErrorHandler handler) {
    return std::exchange(handler_, handler ? handler : defaultContainerError);
  }
  void raise(int code, const char* message) const { handler_(code, message); }

 private:
  ContainerErrorHandler handler_ = defaultContainerError;
};

extern ErrorHandlerSlot dlistErrors, slistErrors, lineEditorErrors;
