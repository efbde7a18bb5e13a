#pragma once
// Waiting on another process: a condition checked until it holds, within a deadline that a
// slow, busy machine still meets. Only a failing test waits it out.

#include <functional>

namespace kt {

constexpr int kPatienceSeconds = 30;

// True as soon as the condition holds; false when it still does not after the deadline.
bool eventually(const std::function<bool()>& condition, int seconds = kPatienceSeconds);

}  // namespace kt
