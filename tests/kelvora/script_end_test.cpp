// A key script that runs out inside a stage ends the whole session: the main program, which
// reads no key while its cycle runs the stages, ends with the stage.

#include <gtest/gtest.h>

#include "session.h"

namespace {

TEST(ScriptEnd, InsideAStageEndsTheMainProgramToo) {
  kt::Sandbox box;
  box.copyData();
  // The introduction, then Choice / Start a new choice; the selection stage finds no key.
  auto result = kt::runSession(box, "kelvora", {}, "Esc Left Enter");
  EXPECT_EQ(result.status, 3);
  EXPECT_NE(result.err.find("key script ended"), std::string::npos) << result.err;
}

}  // namespace
