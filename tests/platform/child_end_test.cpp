// A child of the suite tells its parent when its program has ended, so the parent goes on
// while the child's process is still being taken down.

#include <gtest/gtest.h>

#include <filesystem>

#include "session.h"

namespace fs = std::filesystem;

namespace {

TEST(ChildEnd, TheParentGoesOnOnceTheChildsProgramHasEnded) {
  kt::Sandbox box;
  fs::copy_file(LINGERING_CHILD, box.path("lingering_child"));
  auto result = kt::runSession(box, fs::relative(box.path("lingering_child"), KELVORA_BIN_DIR).string(), {}, "");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(box.read("parent"), "went on\n");
  EXPECT_EQ(box.read("child"), "the parent went on first\n");
}

}  // namespace
