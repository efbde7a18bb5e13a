#pragma once
// The real machine's files as the suite writes them (see Host::replace_file), and the
// ending-signal path that takes a write in flight back.

#ifndef KELVORA_PLATFORM_INTERNALS
#error "a header of the platform's own: include pc.h, or link platform_internals (tests, bench, fuzz)"
#endif

#include <span>
#include <string_view>

#include "host.h"

namespace pc::posix {

bool replace_file(const char* path, std::string_view bytes, Devices devices, Durability durability);
void remove_stale_copies(std::span<const char* const> paths);
// Removes the new file a write has made and not yet renamed (async-signal-safe).
void remove_file_in_flight();
// A file size limit makes a write fail (and be told) instead of ending the program.
// Idempotent.
void ignore_file_size_signal();
// That, and where no handler of the terminal's stands (a run without a terminal, a child),
// an ending signal still removes the file in flight. Idempotent.
void watch_ending_signals();

}  // namespace pc::posix
