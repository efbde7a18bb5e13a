// A child of the suite tells its parent when its program has ended, so the parent goes on
// while the child's process is still being taken down; one started ahead waits until it
// is run.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "session.h"

namespace fs = std::filesystem;

namespace {

kt::RunResult runHelper(const kt::Sandbox& box, const std::vector<std::string>& args) {
  fs::copy_file(LINGERING_CHILD, box.path("lingering_child"));
  return kt::runSession(box, fs::relative(box.path("lingering_child"), KELVORA_BIN_DIR).string(), args, "");
}

TEST(ChildEnd, TheParentGoesOnOnceTheChildsProgramHasEnded) {
  kt::Sandbox box;
  auto result = runHelper(box, {});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(box.read("parent"), "went on\n");
  EXPECT_EQ(box.read("child"), "the parent went on first\n");
}

TEST(ChildStart, AChildStartedAheadBeginsWhenItIsRun) {
  kt::Sandbox box;
  auto result = runHelper(box, {"prepared"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(box.read("note"), "after the parent's word\n");
}

TEST(ChildStart, AChildStartedAheadAndNotRunDoesNothing) {
  kt::Sandbox box;
  auto result = runHelper(box, {"unrun"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(box.read("other"), "ran\n");
  EXPECT_FALSE(box.exists("note"));
}

}  // namespace
