// A program of the suite for the test of a child's end: "lingering_child" runs itself as a
// child, then writes the file "parent" and waits for the child's word. The child ends its
// program at once, but its process lingers: a static object's end, which comes after the
// program's end is reported, waits for that file and writes to "child" whether the parent
// went on first.

#include <unistd.h>

#include "pc.h"

namespace {

bool appears(const char* file) {
  for (int i = 0; i < 500; ++i, usleep(10'000))
    if (pc::file_exists(file)) return true;
  return false;
}

struct Lingering {
  bool child = false;
  ~Lingering() {
    if (!child) return;
    pc::append_file("child", appears("parent") ? "the parent went on first\n" : "the parent waited\n");
  }
} lingering;

}  // namespace

int main(int argc, char**) {
  (void)pc::peekb(pc::kBiosDataSegment, 0x49);  // joins the session
  if (argc > 1) {
    lingering.child = true;
    return 0;
  }
  const bool started = pc::run_child("lingering_child", "child");
  pc::append_file("parent", started ? "went on\n" : "could not start the child\n");
  // The child ends with its parent: it has its word written first.
  return appears("child") ? 0 : 1;
}
