#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gfx.h"
#include "graphics.h"
#include "pc.h"
#include "pc_testing.h"
#include "session.h"

namespace {

// An open device on a fresh machine whose pictures go to a file in the sandbox.
class Kit : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("KELVORA_GRAPHICS", box.path("kit.png").c_str(), 1);
    pc::reset_machine(pc::Adapter::vga);
    ASSERT_EQ(gfx_open(), 1);
    display = gfx_extent();
  }
  void TearDown() override {
    gfx_close();
    unsetenv("KELVORA_GRAPHICS");
  }

  // The colour at (x, y), y upward, read from video memory.
  int at(int x, int y) const { return pc::memory(pc::kVgaSegment)[(479 - y) * 640 + x]; }
  std::vector<uint8_t> frame() const {
    const uint8_t* p = pc::memory(pc::kVgaSegment);
    return {p, p + 640 * 480};
  }
  std::set<std::pair<int, int>> inked(int colour) const {
    std::set<std::pair<int, int>> points;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        if (at(x, y) == colour) points.insert({x, y});
    return points;
  }

  kt::Sandbox box;
  GfxBox display{};
};

TEST_F(Kit, DeviceAndColourTable) {
  EXPECT_EQ(display.x2, 639);
  EXPECT_EQ(display.y2, 479);
  EXPECT_EQ(gfx_cell_top(), 15);
  EXPECT_EQ(gfx_cell_width(), 8);
  EXPECT_EQ(gfx_colour(0), 0);
  EXPECT_EQ(gfx_colour(12), 12);
  EXPECT_EQ(gfx_colour(16), 15);
  EXPECT_EQ(gfx_colour(17), -1);
  EXPECT_EQ(pc::peekb(pc::kBiosDataSegment, 0x49), pc::kVgaGraphicsMode);
  gfx_close();
  EXPECT_EQ(pc::peekb(pc::kBiosDataSegment, 0x49), 3);  // the mode it found
  EXPECT_EQ(gfx_colour(1), -1);
  ASSERT_EQ(gfx_open(), 1);
}

// The picture belongs to its mode: once text is set behind the kit's back (or the machine
// starts afresh), drawing reaches nothing, and opening again gives a new blank picture.
TEST_F(Kit, ModeSetBehindTheKitsBack) {
  gfx_box(4, gfx_replace, gfx_all_bits, {0, 0, 9, 9}, display);
  pc::Regs r;
  r.al = 3;
  pc::int10(r);
  EXPECT_EQ(pc::memory(pc::kVgaSegment), nullptr);
  gfx_box(4, gfx_replace, gfx_all_bits, {0, 0, 9, 9}, display);
  gfx_fill(5, 5, 4, 4);
  EXPECT_EQ(gfx_colour(1), -1);
  pc::reset_machine(pc::Adapter::vga);
  ASSERT_EQ(gfx_open(), 1);
  EXPECT_EQ(at(0, 0), 0);
}

TEST(KitWithoutDisplay, CannotOpen) {
  pc::reset_machine(pc::Adapter::vga);
  EXPECT_EQ(gfx_open(), 0);
  EXPECT_EQ(pc::peekb(pc::kBiosDataSegment, 0x49), 3);
}

TEST_F(Kit, YCountsUpFromTheBottomRow) {
  gfx_box(4, gfx_replace, gfx_all_bits, {0, 0, 0, 0}, display);
  EXPECT_EQ(pc::memory(pc::kVgaSegment)[479 * 640], 4);
}

// Every operation drawn twice by xor leaves the screen as it was.
TEST_F(Kit, XorTwiceRemoves) {
  gfx_text(2, gfx_replace, 20, 300, "under", display);
  const auto before = frame();
  auto draw = [&] {
    gfx_box(9, gfx_xor, gfx_all_bits, {10, 10, 200, 100}, display);
    gfx_box(9, gfx_xor, gfx_all_bits, {50, 50, 50, 50}, display);  // a box of one pixel
    gfx_arc(5, gfx_xor, gfx_all_bits, 320, 240, 150, 100, 900, 2700, display);
    gfx_arc(7, gfx_xor, gfx_all_bits, 0, 300, 40, 40, 0, 3600, display);  // half off the display
    gfx_text(14, gfx_xor, 16, 296, "over the text", display);
  };
  draw();
  EXPECT_NE(frame(), before);
  draw();
  EXPECT_EQ(frame(), before);
}

TEST_F(Kit, BoxOutlineAndMask) {
  gfx_box(3, gfx_replace, gfx_all_bits, {10, 20, 13, 22}, display);
  EXPECT_EQ(inked(3), (std::set<std::pair<int, int>>{{10, 20}, {11, 20}, {12, 20}, {13, 20}, {13, 21}, {13, 22},
                                                     {12, 22}, {11, 22}, {10, 22}, {10, 21}}));
  gfx_box(6, gfx_replace, 0xAAAA, {100, 100, 107, 100}, display);  // every other pixel
  EXPECT_EQ(inked(6), (std::set<std::pair<int, int>>{{100, 100}, {102, 100}, {104, 100}, {106, 100}}));
}

TEST_F(Kit, FloodFillsExactlyTheEnclosedArea) {
  gfx_box(7, gfx_replace, gfx_all_bits, {100, 100, 110, 110}, display);
  gfx_box(2, gfx_replace, gfx_all_bits, {103, 103, 106, 106}, display);  // an island of another colour
  gfx_fill(105, 101, 7, 7);
  for (int y = 95; y <= 115; ++y)
    for (int x = 95; x <= 115; ++x) {
      const bool in = x >= 100 && x <= 110 && y >= 100 && y <= 110;
      EXPECT_EQ(at(x, y), in ? 7 : 0) << x << "," << y;  // the island is filled over too
    }
}

TEST_F(Kit, FloodFillStopsAtTheBoundaryColour) {
  gfx_box(4, gfx_replace, gfx_all_bits, {200, 200, 220, 220}, display);
  gfx_box(4, gfx_replace, gfx_all_bits, {205, 205, 210, 210}, display);
  gfx_fill(202, 202, 1, 4);  // the ring between the boxes
  EXPECT_EQ(at(202, 202), 1);
  EXPECT_EQ(at(215, 218), 1);
  EXPECT_EQ(at(207, 207), 0);  // inside the inner box: not reached
  EXPECT_EQ(at(199, 202), 0);  // outside: not reached
  EXPECT_EQ(at(205, 207), 4);
  gfx_fill(300, 300, 5, 9);  // no pixel of the boundary colour: all of the device
  EXPECT_EQ(at(0, 0), 5);
  EXPECT_EQ(at(639, 479), 5);
  EXPECT_EQ(at(205, 207), 5);  // the boxes are no boundary to this fill
  EXPECT_EQ(at(207, 207), 5);
}

TEST_F(Kit, TextIsCutAtTheRightEdge) {
  const int start = 640 - 8 - 4;  // room for one character and the left half of the next
  gfx_text(15, gfx_replace, start, 0, "HHH", display);
  int leftmost = 639, lastColumn = 0;
  for (auto [x, y] : inked(15)) leftmost = std::min(leftmost, x), lastColumn += x == 639;
  EXPECT_EQ(leftmost, start);  // nothing wraps round to the left edge
  EXPECT_EQ(at(637, 4), 15);   // the second H's left stem
  EXPECT_EQ(lastColumn, 2);    // its bar, two rows, cut at the edge; its right stem and the third H are gone
  gfx_text(15, gfx_replace, -1, 100, "H", display);  // off the left edge: half the left stem is cut
  EXPECT_EQ(at(0, 104), 15);
  EXPECT_EQ(at(1, 104), 0);
  EXPECT_EQ(at(3, 104), 15);
  EXPECT_EQ(at(4, 104), 15);
  EXPECT_EQ(at(5, 104), 0);
}

TEST_F(Kit, TextStandsOnItsPoint) {
  gfx_text(1, gfx_replace, 100, 200, "_", display);  // the underscore's stroke is rows 14 and 15 of 16
  EXPECT_EQ(inked(1).size(), 12u);
  EXPECT_EQ(at(100, 200), 1);  // the cell's bottom row is the point's
  EXPECT_EQ(at(105, 201), 1);
  EXPECT_EQ(at(100, 202), 0);
  EXPECT_EQ(at(100, 199), 0);
}

// Every character of code page 866 has a glyph with ink, but the blanks (0, space, FF).
TEST_F(Kit, FontCoversCodePage866) {
  for (int code = 1; code < 256; ++code) {
    if (code == ' ' || code == 0xFF) continue;
    const char text[] = {static_cast<char>(code), 0};
    gfx_text(15, gfx_xor, 100, 100, text, display);
    int ink = 0;
    for (int y = 100; y < 116; ++y)
      for (int x = 100; x < 108; ++x) ink += at(x, y) == 15;
    EXPECT_GT(ink, 0) << "code " << code;
    gfx_text(15, gfx_xor, 100, 100, text, display);
  }
}

TEST_F(Kit, ArcsAreSymmetricAboutTheirCentre) {
  struct Case {
    int rx, ry;
  } cases[] = {{150, 100}, {100, 150}, {1, 1}, {60, 0}, {0, 7}, {182, 132}, {118, 68}};
  for (const Case& c : cases) {
    std::fill_n(pc::memory(pc::kVgaSegment), 640 * 480, 0);
    gfx_arc(1, gfx_xor, gfx_all_bits, 320, 240, c.rx, c.ry, 0, 3600, display);
    auto points = inked(1);
    ASSERT_FALSE(points.empty());
    for (auto [x, y] : points) {
      EXPECT_TRUE(points.count({640 - x, y})) << c.rx << "x" << c.ry << " at " << x << "," << y;
      EXPECT_TRUE(points.count({x, 480 - y})) << c.rx << "x" << c.ry << " at " << x << "," << y;
    }
    EXPECT_TRUE(points.count({320 + c.rx, 240}));
    EXPECT_TRUE(points.count({320, 240 + c.ry}));
    // Connected: every pixel has a neighbour on the arc (a single pixel has none).
    if (points.size() > 1)
      for (auto [x, y] : points) {
        int neighbours = 0;
        for (int dx = -1; dx <= 1; ++dx)
          for (int dy = -1; dy <= 1; ++dy) neighbours += (dx || dy) && points.count({x + dx, y + dy});
        EXPECT_GE(neighbours, 1) << c.rx << "x" << c.ry;
      }
  }
}

TEST_F(Kit, LeftHalfAndRightHalfMirrorEachOther) {
  gfx_arc(1, gfx_replace, gfx_all_bits, 320, 240, 150, 100, 900, 2700, display);
  gfx_arc(2, gfx_replace, gfx_all_bits, 320, 240, 150, 100, 2700, 900, display);  // through 0
  auto left = inked(1), right = inked(2);
  for (auto [x, y] : left) {
    EXPECT_LE(x, 320);
    EXPECT_TRUE(right.count({640 - x, y}) || x == 320) << x << "," << y;
  }
  EXPECT_TRUE(left.count({170, 240}));
  EXPECT_TRUE(right.count({470, 240}));
}

// The line mask runs along the arc from its start, as along a box's outline: every other
// pixel drawn leaves half of each quarter, and the first pixel is the one at the start.
TEST_F(Kit, ArcMaskRunsAlongTheArc) {
  struct Case {
    int mask, start, end;
    std::pair<int, int> first;
  } cases[] = {{0xAAAA, 0, 3600, {470, 240}}, {0xAAAA, 900, 2700, {320, 340}}, {0x8000, 2700, 900, {320, 140}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    std::fill_n(pc::memory(pc::kVgaSegment), 640 * 480, 0);
    gfx_arc(1, gfx_replace, gfx_all_bits, 320, 240, 150, 100, c.start, c.end, display);
    const auto all = inked(1);
    std::fill_n(pc::memory(pc::kVgaSegment), 640 * 480, 0);
    gfx_arc(2, gfx_replace, c.mask, 320, 240, 150, 100, c.start, c.end, display);
    const auto drawn = inked(2);
    const std::size_t every = c.mask == 0xAAAA ? 2 : 16;
    EXPECT_EQ(drawn.size(), (all.size() + every - 1) / every);
    EXPECT_TRUE(drawn.count(c.first));
    auto quarters = [](const std::set<std::pair<int, int>>& points) {
      std::set<std::pair<bool, bool>> out;
      for (auto [x, y] : points)
        if (x != 320 && y != 240) out.insert({x < 320, y < 240});
      return out;
    };
    EXPECT_EQ(quarters(drawn), quarters(all));
  }
}

// A display in the machine's place that notes each change the kit reports, with the
// picture as it was then.
struct ChangeWatch {
  static inline std::vector<std::vector<uint8_t>> reported;
  static void drawn() {
    const uint8_t* p = pc::memory(pc::kVgaSegment);
    reported.emplace_back(p, p + 640 * 480);
  }
  static constexpr pc::machine::GraphicsDisplay kDisplay = {
      [](bool) { return true; }, [](const pc::machine::PixelFrame&) { return std::string(); },
      [](const pc::machine::PixelFrame&, pc::TerminalRecord&, bool) {}, [](bool) {}, drawn, [] { return false; }};

  ChangeWatch() : before(pc::machine::graphics_display()) {
    reported.clear();
    pc::machine::register_graphics(kDisplay);
  }
  ~ChangeWatch() { pc::machine::register_graphics(*before); }
  const pc::machine::GraphicsDisplay* before;
};

// The kit tells the machine of each operation that changed the picture, once it is done
// (a terminal then shows it whole), and of no operation that left it as it was.
TEST_F(Kit, EachOperationThatChangesThePictureIsReportedOnceDrawn) {
  ChangeWatch watch;
  const GfxBox corner = {0, 0, 9, 9};
  struct Case {
    const char* what;
    void (*draw)(const GfxBox& display, const GfxBox& corner);
    bool changes;
  };
  const Case cases[] = {
      {"a box", [](const GfxBox& d, const GfxBox&) { gfx_box(7, gfx_replace, gfx_all_bits, {300, 200, 310, 210}, d); }, true},
      {"the same box again", [](const GfxBox& d, const GfxBox&) { gfx_box(7, gfx_replace, gfx_all_bits, {300, 200, 310, 210}, d); }, false},
      {"its inside filled", [](const GfxBox&, const GfxBox&) { gfx_fill(305, 205, 7, 7); }, true},
      {"a fill started on the boundary", [](const GfxBox&, const GfxBox&) { gfx_fill(300, 200, 4, 7); }, false},
      {"an arc by xor", [](const GfxBox& d, const GfxBox&) { gfx_arc(12, gfx_xor, gfx_all_bits, 320, 240, 150, 100, 900, 2700, d); }, true},
      {"the arc again, removing it", [](const GfxBox& d, const GfxBox&) { gfx_arc(12, gfx_xor, gfx_all_bits, 320, 240, 150, 100, 900, 2700, d); }, true},
      {"an arc by xor in colour 0", [](const GfxBox& d, const GfxBox&) { gfx_arc(0, gfx_xor, gfx_all_bits, 320, 240, 150, 100, 900, 2700, d); }, false},
      {"an arc outside the clipping box", [](const GfxBox&, const GfxBox& c) { gfx_arc(12, gfx_xor, gfx_all_bits, 320, 240, 150, 100, 900, 2700, c); }, false},
      {"a text", [](const GfxBox& d, const GfxBox&) { gfx_text(10, gfx_replace, 10, 100, "KELVORA", d); }, true},
      {"a text in the background's colour", [](const GfxBox& d, const GfxBox&) { gfx_text(0, gfx_replace, 10, 300, "KELVORA", d); }, false},
      {"an empty text", [](const GfxBox& d, const GfxBox&) { gfx_text(10, gfx_replace, 10, 300, "", d); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t before = ChangeWatch::reported.size();
    c.draw(display, corner);
    ASSERT_EQ(ChangeWatch::reported.size(), before + (c.changes ? 1 : 0));
    if (c.changes) {
      EXPECT_EQ(ChangeWatch::reported.back(), frame());  // reported when it was done
    }
  }
}

}  // namespace
