// A program of the suite for the tests of a child's start and end, by its argument:
//   (none)    runs itself as "child", then writes the file "parent" and waits for the
//             child's word;
//   child     ends its program at once, but its process lingers: a static object's end,
//             which comes after the program's end is reported, waits for "parent" and
//             writes to "child" whether the parent went on first;
//   prepared  starts "note" ahead, writes "parent" a moment later, then runs "note";
//   unrun     starts "note" ahead, then runs "other" instead;
//   note      writes to "note" whether "parent" was there once its session began;
//   other     writes "other".

#include <unistd.h>

#include <string_view>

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

void join_session() { (void)pc::peekb(pc::kBiosDataSegment, 0x49); }

int run(const char* argument) { return pc::run_child("lingering_child", argument) ? 0 : 1; }

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc > 1 ? argv[1] : "";
  if (mode == "prepared" || mode == "unrun") {
    pc::prepare_child("lingering_child", "note");
    join_session();
    usleep(100'000);  // time enough for a child that is not held to begin
    pc::append_file("parent", "went on\n");
    return run(mode == "prepared" ? "note" : "other");
  }
  join_session();
  if (mode == "note")
    return pc::append_file("note", pc::file_exists("parent") ? "after the parent's word\n" : "before it\n") ? 0 : 1;
  if (mode == "other") return pc::append_file("other", "ran\n") ? 0 : 1;
  if (mode == "child") {
    lingering.child = true;
    return 0;
  }
  const bool started = pc::run_child("lingering_child", "child");
  pc::append_file("parent", started ? "went on\n" : "could not start the child\n");
  // The child ends with its parent: it has its word written first.
  return appears("child") ? 0 : 1;
}
