// The guide's pictures: a screen written by @screen drawn as SVG in the PC's colours.

#include <gtest/gtest.h>

#include <string>

#include "session.h"

namespace {

TEST(ScreenPicture, DrawsTheCellsInTheirColours) {
  kt::Sandbox box;
  box.copyData();
  ASSERT_EQ(kt::runSession(box, "kelvora", {}, "@screen intro.txt Esc Esc").status, 0);
  ASSERT_EQ(kt::runSession(box, "screenpicture", {"intro.txt", "intro.svg"}, "").status, 0);
  const std::string svg = box.read("intro.svg");
  EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
  // The help window from column 10 of row 3: light grey on blue, one text for a run of
  // cells of one colour, stretched to its 57 cells of 9 pixels.
  EXPECT_NE(svg.find("<rect x=\"90\" y=\"51\" width=\"513\" height=\"17\" fill=\"#0000AA\"/>"), std::string::npos);
  EXPECT_NE(svg.find("<text x=\"90\" y=\"64\" textLength=\"513\" lengthAdjust=\"spacingAndGlyphs\" fill=\"#AAAAAA\">"
                     "\u2551 KELVORA helps you choose the best of a few            \u2551</text>"),
            std::string::npos)
      << svg.substr(0, 2000);
}

TEST(ScreenPicture, RefusesWhatIsNoScreenFile) {
  kt::Sandbox box;
  box.write("bad.txt", "not a screen\n");
  const auto result = kt::runSession(box, "screenpicture", {"bad.txt", "bad.svg"}, "");
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("not a screen file"), std::string::npos);
}

// 25 blank rows in the attributes given, then the cursor line.
std::string screenFile(const std::string& attributes, const std::string& cursor) {
  std::string file;
  for (int r = 0; r < 25; ++r) file += std::string(80, ' ') + "\n";
  for (int r = 0; r < 25; ++r) file += attributes + "\n";
  return file + cursor + "\n";
}

TEST(ScreenPicture, RefusesAttributesThatAreNoHexDigits) {
  kt::Sandbox box;
  std::string attributes;
  for (int c = 0; c < 80; ++c) attributes += c == 7 ? "zz" : "17";
  box.write("bad.txt", screenFile(attributes, "cursor 0 0 hidden"));
  const auto result = kt::runSession(box, "screenpicture", {"bad.txt", "bad.svg"}, "");
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("not a screen file"), std::string::npos) << result.err;
}

TEST(ScreenPicture, AVisibleCursorOffTheScreenIsNotDrawn) {
  kt::Sandbox box;
  std::string attributes;
  for (int c = 0; c < 80; ++c) attributes += "17";
  box.write("off.txt", screenFile(attributes, "cursor 40 100 visible"));
  ASSERT_EQ(kt::runSession(box, "screenpicture", {"off.txt", "off.svg"}, "").status, 0);
  const std::string svg = box.read("off.svg");
  EXPECT_EQ(svg.find("height=\"2\""), std::string::npos) << "no cursor";
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

}  // namespace
