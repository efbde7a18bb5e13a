// A program started with a crafted session segment: it keeps to its tables and ends.

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "machine.h"
#include "pc_testing.h"
#include "problems.h"
#include "session.h"

namespace {

TEST(CraftedSegment, IsKeptInRangeAndTheProgramEnds) {
  kt::Sandbox box;
  box.copyData();
  pc::reset_machine(pc::Adapter::vga);
  pc::machine::Shared crafted;
  std::memcpy(&crafted, &pc::machine::shared(), sizeof crafted);
  crafted.key_head = 0xFFFFFF00u;
  crafted.key_count = 0xFFFFFFFFu;
  crafted.bios[pc::machine::kMode] = 0x12;
  crafted.bios[pc::machine::kActivePage] = 250;
  crafted.record.valid = true;
  crafted.record.pen.background = 99;
  box.write("segment", std::string(reinterpret_cast<const char*>(&crafted), sizeof crafted));
  const int fd = open(box.path("segment").c_str(), O_RDWR);  // inherited by the program
  ASSERT_GE(fd, 0);
  auto result = kt::runSession(box, "kelvora4", {}, "@screen s.txt Esc \"n\"",
                               {std::string(pc::machine::kSessionVariable) + "=" + std::to_string(fd)}, 10);
  close(fd);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(box.screen("s.txt").contains("CRITERIA"));
  const std::string after = box.read("segment");
  ASSERT_EQ(after.size(), sizeof crafted);
  pc::machine::Shared seen;
  std::memcpy(&seen, after.data(), sizeof seen);
  EXPECT_EQ(seen.key_count, 0u);
  EXPECT_LT(seen.key_head, pc::machine::kTypeAheadSize);
}

}  // namespace
