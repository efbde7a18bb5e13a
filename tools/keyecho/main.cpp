// Shows the keys it reads, for trying out key scripts and terminals.
//   keyecho          DOS view: "13", or "0/59" for an extended key; ! starts a child and
//                    says "back" when it has ended
//   keyecho child    says "child started", then the same with lines marked "child"; Esc ends it
//   keyecho bios     BIOS view: the key code and the shift state in hex

#include <string_view>

#include "pc.h"

int main(int argc, char** argv) {
  std::string_view mode = argc > 1 ? argv[1] : "";
  const char* mark = mode == "child" ? "child " : "";
  if (*mark) pc::dos_eprintf("child started\n");
  for (;;) {
    if (mode == "bios") {
      uint16_t key = pc::bios_read_key();
      pc::dos_eprintf("%04X %02X\n", key, pc::bios_shift_state());
      continue;
    }
    int c = pc::dos_flush_getch();  // as the programs read keys
    if (c == 0) {
      pc::dos_eprintf("%s0/%d\n", mark, pc::dos_getch());
      continue;
    }
    pc::dos_eprintf("%s%d\n", mark, c);
    if (c == 27 && *mark) return 0;
    if (c == '!' && !*mark) pc::dos_eprintf(pc::run_child("keyecho", "child") ? "back\n" : "cannot start\n");
  }
}
