#pragma once
// For tests, benchmarks and fuzz targets: a private machine in memory.

#ifndef KELVORA_PLATFORM_INTERNALS
#error "a header of the platform's own: include pc.h, or link platform_internals (tests, bench, fuzz)"
#endif

#include <cstdint>

namespace pc {

enum class Adapter { vga, mono };
// Makes this process a fresh machine of its own (no terminal, no shared session): the
// given adapter in mode 3 (VGA) or 7 (mono), video memory cleared to blanks in attribute
// 07h, cursor at 0,0 with the BIOS's underline shape, empty type-ahead.
void reset_machine(Adapter adapter);
// Puts a key (BIOS code: scan code high, character low) into the type-ahead buffer.
void push_key(uint16_t bios_code);
// The bells this process has sounded so far.
int bells_sounded();

}  // namespace pc
