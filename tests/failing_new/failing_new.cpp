#include "failing_new.h"

#include <cstdlib>
#include <new>

namespace {
std::size_t failSize = 0;
int failIn = 0;
}  // namespace

namespace kt {

void failAllocation(int nth, std::size_t size) {
  failSize = size;
  failIn = nth;
}

void stopFailingAllocations() { failIn = 0; }

}  // namespace kt

void* operator new(std::size_t size) {
  if (failIn > 0 && (failSize == 0 || size == failSize) && --failIn == 0) throw std::bad_alloc();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// malloc and free under both, so they match whatever the compiler sees.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
