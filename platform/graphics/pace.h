#pragma once
// The graphics display's pace: while a program draws, its picture is shown about 30 times
// a second, and less often when the terminal takes longer to show one.

#ifndef KELVORA_PLATFORM_INTERNALS
#error "a header of the platform's own: include pc.h, or link platform_internals (tests, bench, fuzz)"
#endif

#include <chrono>

namespace pc::graphics {

constexpr std::chrono::milliseconds kFramePeriod{33};

// Starts presenting at the pace (once; no-op while it runs).
void start_pace();
// Stops it and waits for the last frame it shows.
void stop_pace();
// How long the last frame took to reach the terminal: the pace waits at least that long.
void note_frame_time(std::chrono::steady_clock::duration took);

}  // namespace pc::graphics
