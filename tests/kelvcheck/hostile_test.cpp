// kelvcheck on folders someone else may have made, and on a full disk.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "session.h"

namespace fs = std::filesystem;

namespace {

// Anything but a regular file of sane size is a finding with its reason, read at once.
TEST(KelvcheckHostile, WhatIsNoFileIsToldWithItsReason) {
  const struct {
    const char* what;
    std::function<void(const kt::Sandbox&)> make;
    std::string reason;
  } cases[] = {
      {"a FIFO", [](const kt::Sandbox& b) { mkfifo(b.path("kelvalt.dat").c_str(), 0600); }, "kelvalt.dat is a FIFO, not a file"},
      {"a folder", [](const kt::Sandbox& b) { fs::create_directory(b.path("kelvalt.dat")); }, "kelvalt.dat is a folder, not a file"},
      {"a device", [](const kt::Sandbox& b) { fs::create_symlink("/dev/zero", b.path("kelvalt.dat")); },  // only read
       "kelvalt.dat is a device, not a file"},
      {"too big",
       [](const kt::Sandbox& b) {
         b.write("kelvalt.dat", "");
         fs::resize_file(b.path("kelvalt.dat"), 5u << 20);
       },
       "kelvalt.dat is too big: 5 MB, over the limit of 4 MB"},
  };
  for (const auto& c : cases) {
    kt::Sandbox box;
    box.copyData({"kelvattr.dat", "ruslat.dat", "help.dat"});
    c.make(box);
    const auto result = kt::runSession(box, "kelvcheck", {}, "", {}, 10);
    EXPECT_EQ(result.status, 1) << c.what;
    std::string said = result.out;  // the findings' lines joined again
    for (std::size_t at; (at = said.find("\n  ")) != std::string::npos;) said.replace(at, 3, " ");
    EXPECT_NE(said.find("kelvalt.dat: the file cannot be read (" + c.reason + ")"), std::string::npos) << c.what << "\n" << said;
  }
}

// A full disk (a file size limit below help.dat's size): the folder is made whole or not at
// all, and a second run, with room, makes it.
TEST(KelvcheckHostile, NewMakesItsFolderWholeOrNotAtAll) {
  kt::Sandbox box;
  const auto full = kt::runSession(box, "kelvcheck", {"--new", "mine/problem"}, "", {}, 10, {.fileSize = 1000});
  EXPECT_EQ(full.status, 2);
  EXPECT_NE(full.err.find("nothing was made"), std::string::npos) << full.err;
  EXPECT_FALSE(box.exists("mine")) << "a folder was left";
  fs::create_directory(box.path("there"));
  const auto inThere = kt::runSession(box, "kelvcheck", {"--new", "there"}, "", {}, 10, {.fileSize = 1000});
  EXPECT_EQ(inThere.status, 2);
  EXPECT_TRUE(fs::is_empty(box.path("there"))) << "files were left";
  const auto made = kt::runSession(box, "kelvcheck", {"--new", "there"}, "");
  EXPECT_EQ(made.status, 0) << made.err;
  for (const char* name : {"kelvalt.dat", "kelvattr.dat", "ruslat.dat", "help.dat"}) EXPECT_TRUE(box.exists(std::string("there/") + name));
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(box.path("there"))) ++files;
  EXPECT_EQ(files, 4u);
}

// A link at a temporary name, left there by someone, is not written through.
TEST(KelvcheckHostile, NewFollowsNoLinkAtItsTemporaryNames) {
  kt::Sandbox box;
  fs::create_directory(box.path("there"));
  box.write("victim", "mine");
  fs::create_symlink(box.path("victim"), box.path("there/.help.dat.new"));
  ASSERT_EQ(kt::runSession(box, "kelvcheck", {"--new", "there"}, "").status, 0);
  EXPECT_EQ(box.read("victim"), "mine");
}

}  // namespace
