#pragma once
// Waiting on another process: a condition checked until it holds, within a deadline that a
// slow, busy machine still meets. Only a failing test waits it out.

#include <sys/types.h>

#include <functional>

namespace kt {

constexpr int kPatienceSeconds = 30;

// True as soon as the condition holds; false when it still does not after the deadline.
bool eventually(const std::function<bool()>& condition, int seconds = kPatienceSeconds);

// Waits until the program sleeps in its wait for a key: it has emptied the type-ahead, so a
// key sent now is taken (one sent while it starts up may be dropped as typed ahead).
bool waitsForAKey(pid_t program);

}  // namespace kt
