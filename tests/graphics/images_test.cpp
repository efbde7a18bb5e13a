#include <gtest/gtest.h>

#include <glib.h>

#include <string>
#include <vector>

#include "images.h"

namespace {

using pc::graphics::Canvas;
using pc::graphics::ImageKind;

// 640 x 200 in two colours: the left half white.
struct HalfWhite {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(640 * 200);
  HalfWhite() {
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) pixels[y * 640 + x] = 1;
  }
  pc::machine::PixelFrame frame() const {
    static constexpr pc::machine::Rgb kColours[2] = {{0, 0, 0}, {255, 255, 255}};
    return {640, 200, pixels.data(), kColours, {}};
  }
};

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

TEST(Images, SymbolsFillTheCanvasRowByRow) {
  HalfWhite half;
  std::string bytes = pc::graphics::image_bytes(half.frame(), ImageKind::symbols, Canvas{}, pc::ColourMode::truecolor);
  ASSERT_EQ(bytes.rfind("\x1b[?2026h\x1b[?25l\x1b[H", 0), 0u);
  EXPECT_EQ(count(bytes, "\r\n"), 24);   // 25 rows, each started at the left edge
  EXPECT_EQ(count(bytes, "\n"), 24);
  EXPECT_EQ(bytes.substr(bytes.size() - 8), "\x1b[?2026l");
  EXPECT_LT(bytes.size(), 16000u);
}

TEST(Images, SixelsAreOneDeviceControlString) {
  HalfWhite half;
  std::string bytes = pc::graphics::image_bytes(half.frame(), ImageKind::sixel, Canvas{}, pc::ColourMode::ansi16);
  auto start = bytes.find("\x1bP");
  ASSERT_NE(start, std::string::npos);
  EXPECT_NE(bytes.find('q', start), std::string::npos);
  EXPECT_NE(bytes.find("\x1b\\", start), std::string::npos);
}

// The kitty image is our PNG, cut into chunks the protocol allows, asking for no answers
// (they would arrive as keys).
TEST(Images, KittyCarriesThePngInChunks) {
  HalfWhite half;
  std::string bytes = pc::graphics::image_bytes(half.frame(), ImageKind::kitty, Canvas{80, 25}, pc::ColourMode::ansi16);
  EXPECT_NE(bytes.find("a=T,f=100,i=1,p=1,q=2,C=1,c=80,r=25,"), std::string::npos);
  std::string payload;
  for (auto at = bytes.find("\x1b_G"); at != std::string::npos; at = bytes.find("\x1b_G", at + 1)) {
    auto data = bytes.find(';', at) + 1, end = bytes.find("\x1b\\", at);
    ASSERT_LE(end - data, 4096u);
    payload.append(bytes, data, end - data);
  }
  gsize length = 0;
  guchar* png = g_base64_decode(payload.c_str(), &length);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(png), length), pc::graphics::encode_png(half.frame()));
  g_free(png);
  EXPECT_NE(bytes.find("m=0;"), std::string::npos);
}

TEST(Images, KindsByName) {
  EXPECT_EQ(pc::graphics::image_kind_named("sixel"), ImageKind::sixel);
  EXPECT_EQ(pc::graphics::image_kind_named("kitty"), ImageKind::kitty);
  EXPECT_EQ(pc::graphics::image_kind_named("symbols"), ImageKind::symbols);
  EXPECT_EQ(pc::graphics::image_kind_named("iterm2"), ImageKind::iterm2);
  EXPECT_EQ(pc::graphics::image_kind_named("vga"), std::nullopt);  // unknown: detected instead
}

TEST(Images, DeviceAttributesTellSixels) {
  struct {
    const char* parameters;
    bool sixel;
  } cases[] = {{"62;4;22", true}, {"63;1;2;4", true}, {"1;2", false}, {"64;14;22", false}, {"4", false}, {"", false}};
  for (const auto& c : cases) EXPECT_EQ(pc::graphics::attributes_say_sixel(c.parameters), c.sixel) << c.parameters;
}

}  // namespace
