// Bytes a whole kelvlogo run sends to an 80 x 25 terminal, for each kind of image.
//
//   kelvlogo_bytes

#include <cstdio>
#include <cstdlib>
#include <string>

#include "pseudoterminal.h"

int main() {
  for (const char* kind : {"symbols", "sixel", "kitty", "iterm2"}) {
    setenv("KELVORA_GRAPHICS_MODE", kind, 1);
    kt::Pty run("kelvlogo");
    run.readToEnd();
    std::printf("%-8s %9zu bytes\n", kind, run.output.size());
  }
  return 0;
}
