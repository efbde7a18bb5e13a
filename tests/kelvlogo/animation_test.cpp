#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "animation.h"
#include "gfx.h"
#include "pace.h"
#include "pc.h"
#include "pc_testing.h"
#include "session.h"

namespace {

int kit_colour(int n) { return n < 16 ? n : 15; }  // the kit's 16-colour table

TEST(Generator, FirstValuesOfSeedOne) {
  Generator g;
  const int expected[] = {16838, 5758, 10113, 17515, 31051, 5627, 23010, 7419, 16212, 4086};
  for (int value : expected) EXPECT_EQ(g.next(), value);
}

TEST(Animation, ColourTableInItsOrder) {
  Animation a;
  fill_colours(a, kit_colour);
  const std::array<int16_t, 20> expected = {0, 1, 2, 3, 4, 15, 5, 6, 7, 8, 9, 12, 10, 11, 13, 14, 15, 0, 0, 0};
  EXPECT_EQ(a.colours, expected);
}

std::vector<StepArc> run(int steps) {
  Animation a;
  fill_colours(a, kit_colour);
  std::vector<StepArc> arcs;
  for (int i = 0; i < steps; ++i)
    if (auto arc = step(a, 639, 479, 0)) arcs.push_back(*arc);
  return arcs;
}

// Worked out by hand from the start values: the first bounce is y2 at step 30 (rand 16838
// % 32 = 6: dy2 -6, dx2 26), then x2 at step 38 (5758 % 32 = 30: dx2 -30), y1 at step 48
// (10113 % 32 = 1: dy1 -1, dx1 31) and x1 at step 54 (17515 % 32 = 11: dx1 -11). Colours
// run 1 2 3 4 15 5 6 7 8 9 12 10 11 13 14 15 and again, skipping the table's zeros.
TEST(Animation, ArcsOfSeedOne) {
  const auto arcs = run(100);
  ASSERT_EQ(arcs.size(), 100u);  // the end points never meet in this run
  struct Checked {
    int step;
    StepArc arc;
  } checked[] = {{1, {1, 160, 115}},  {2, {2, 160, 115}},  {5, {15, 160, 115}}, {16, {15, 160, 115}},
                 {17, {1, 160, 115}}, {29, {11, 160, 115}}, {30, {13, 160, 126}}, {37, {15, 160, 126}},
                 {38, {5, 160, 70}}, {47, {14, 160, 70}}, {48, {15, 181, 70}}, {53, {15, 181, 70}},
                 {54, {5, 139, 70}}};
  for (const Checked& c : checked) EXPECT_EQ(arcs[c.step - 1], c.arc) << "step " << c.step;
  EXPECT_EQ(run(100), arcs);  // every run the same
}

TEST(Animation, AnArcInTheSameColourAndRadiiAsAnEarlierOneFollowsAFullColourRound) {
  const auto arcs = run(100);
  // Steps 1 and 17 draw the same arc: by xor the second removes the first.
  EXPECT_EQ(arcs[0], arcs[16]);
}

TEST(Animation, ATableWithoutUsableColoursDoesNotHang) {
  Animation a;  // all entries 0, the blank colour
  auto arc = step(a, 639, 479, 0);
  ASSERT_TRUE(arc);
  EXPECT_EQ(arc->colour, 0);
}

TEST(Animation, NegativePositionsBounceOffTheNearEdge) {
  // x1 goes from 5 to -5: outside, as unsigned. It turns back with the first random size,
  // 16838 % 32 = 6, and dy1 takes the rest of 32 with its own sign (a 0 counts as negative).
  const struct {
    int16_t dy1, dy1After;
  } cases[] = {{10, 32 - 6}, {0, -(32 - 6)}};
  for (const auto& c : cases) {
    Animation a;
    fill_colours(a, kit_colour);
    a.x1 = 5;
    a.dx1 = -10;
    a.y1 = 100;
    a.dy1 = c.dy1;
    step(a, 639, 479, 0);
    EXPECT_EQ(a.x1, 0);
    EXPECT_EQ(a.dx1, 16838 % 32);
    EXPECT_EQ(a.dy1, c.dy1After) << "dy1 was " << c.dy1;
  }
}

// Into a picture file the animation is drawn at full speed: no frame is waited for.
TEST(Animation, DrawnIntoAPictureFileWithoutWaitingForFrames) {
  kt::Sandbox box;
  setenv("KELVORA_GRAPHICS", box.path("title.png").c_str(), 1);
  pc::reset_machine(pc::Adapter::vga);
  ASSERT_EQ(gfx_open(), 1);
  const GfxBox display = gfx_extent();
  const uint64_t waits = pc::graphics::pace().waits();
  gfx_box(7, gfx_replace, gfx_all_bits, {319, 239, 329, 249}, display);
  gfx_fill(324, 244, 7, 7);
  gfx_text(12, gfx_replace, 150, 450, " KELVORA", display);
  Animation a;
  fill_colours(a, gfx_colour);
  for (int i = 0; i < 100; ++i) draw_step(a, display);
  EXPECT_FALSE(pc::graphics::pace().running());
  EXPECT_EQ(pc::graphics::pace().waits(), waits);
  gfx_close();
  unsetenv("KELVORA_GRAPHICS");
}

}  // namespace
