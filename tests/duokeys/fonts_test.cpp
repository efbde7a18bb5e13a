// The fonts the program is built with are what tools/duofont draws.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "fonts.h"
#include "session.h"

namespace {

std::string generated() {
  std::string out;
  if (FILE* p = popen(KELVORA_BIN_DIR "/duofont", "r")) {
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
    pclose(p);
  }
  return out;
}

TEST(DuokeysFonts, DataFileIsTheGeneratorsOutput) {
  const std::string built = kt::readFile(KELVORA_SOURCE_DIR "/programs/duokeys/fonts.cpp");
  EXPECT_FALSE(built.empty());
  EXPECT_TRUE(generated() == built) << "run: build/bin/duofont > programs/duokeys/fonts.cpp";
}

const uint8_t* glyph(int font, uint8_t c) { return kFonts[font] + c * 8; }

bool blank(int font, uint8_t c) {
  for (int i = 0; i < 8; ++i)
    if (glyph(font, c)[i]) return false;
  return true;
}

TEST(DuokeysFonts, EveryFontHasTheCodePagesLettersAndFrames) {
  for (int f = 0; f < kFontCount; ++f) {
    for (int c = 0x21; c < 0x7F; ++c) EXPECT_FALSE(blank(f, static_cast<uint8_t>(c))) << f << " " << c;
    for (int c = 0x80; c < 0xF8; ++c) EXPECT_FALSE(blank(f, static_cast<uint8_t>(c))) << f << " " << c;
    EXPECT_TRUE(blank(f, ' '));
    // Frames and blocks are alike in every font, so they join.
    for (int c = 0xB0; c < 0xE0; ++c)
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(glyph(f, static_cast<uint8_t>(c))), 8),
                std::string(reinterpret_cast<const char*>(glyph(0, static_cast<uint8_t>(c))), 8));
  }
  EXPECT_EQ(glyph(0, 0xDB)[3], 0xFF);
  EXPECT_EQ(glyph(0, 0xCD)[2], 0xFF) << "a double line's rails";
  EXPECT_EQ(glyph(0, 0xCD)[3], 0x00);
  EXPECT_EQ(glyph(0, 0xCD)[4], 0xFF);
  EXPECT_EQ(glyph(0, 0xBA)[0], glyph(0, 0xBA)[7]);
}

TEST(DuokeysFonts, SlotsNameTheSixFonts) {
  const int expected[kFontSlots] = {0, 1, 2, 3, 4, 4, 0, 5, 0, 0};
  for (int s = 0; s < kFontSlots; ++s) EXPECT_EQ(kFontOfSlot[s], expected[s]) << s;
  for (int a = 0; a < kFontCount; ++a)
    for (int b = a + 1; b < kFontCount; ++b)
      EXPECT_NE(std::string(reinterpret_cast<const char*>(glyph(a, 'R')), 8),
                std::string(reinterpret_cast<const char*>(glyph(b, 'R')), 8))
          << a << " " << b;
}

}  // namespace
