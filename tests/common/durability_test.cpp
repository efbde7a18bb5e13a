// The working copy of the problem reaches the disk before it replaces the old one; the
// exchange files, which the next stage reads at once, are only replaced atomically.

#include <gtest/gtest.h>

#include "exchange.h"
#include "host_memory.h"
#include "pc_testing.h"
#include "problem.h"

namespace {

TEST(Durability, TheWorkingCopyLastsAndTheExchangeFilesAreHandedOver) {
  pc::MemoryHost host;
  pc::UsingHost use(host);
  pc::reset_machine(pc::Adapter::vga);
  EXPECT_EQ(writeChoice(kGoOn, {1, 2}), 0);
  EXPECT_EQ(writeRanks(kGoOn, {1, 2}, RankLists{}, 2), 0);
  writeAlternatives("kelvalt1.dat", 0);
  EXPECT_EQ(host.durability.at("ke_choice"), pc::Durability::handover);
  EXPECT_EQ(host.durability.at("ke_rank.dat"), pc::Durability::handover);
  EXPECT_EQ(host.durability.at("kelvalt1.dat"), pc::Durability::lasting);
}

}  // namespace
