#include <gtest/gtest.h>

#include "keyread.h"
#include "pc.h"
#include "pc_testing.h"

namespace {

TEST(KeyRead, AnExtendedKeyIsReadWhole) {
  pc::reset_machine(pc::Adapter::vga);
  const struct {
    uint16_t bios_code;
    int key;
  } cases[] = {{0x3C00, kF2}, {0x1E61, 'a'}, {0x4800, kUp}, {0x1C0D, kEnter}, {0x5300, kDel}, {0x011B, kEsc}};
  for (const auto& c : cases) pc::push_key(c.bios_code);
  for (const auto& c : cases) EXPECT_EQ(read_key_as_typed(), c.key) << c.bios_code;
}

}  // namespace
