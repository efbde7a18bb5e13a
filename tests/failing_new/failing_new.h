#pragma once
// An allocation that fails on purpose, for the tests of what a program does without
// memory. Linked into a test executable, it takes the place of the global operator new.

#include <cstddef>

namespace kt {

// The nth allocation from now (of that many bytes, 0: of any size) throws bad_alloc, once.
void failAllocation(int nth = 1, std::size_t size = 0);
// Every allocation succeeds again.
void stopFailingAllocations();

}  // namespace kt
