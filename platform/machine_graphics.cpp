// The pictures of the graphics modes as frames of colour numbers.

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "graphics.h"
#include "machine.h"

namespace pc::machine {

namespace {

const GraphicsDisplay* display = nullptr;

// The characters drawn into the picture by their cell's place (row, column), and a copy
// that the frame being shown reads: the display's pace shows frames while the program draws.
std::mutex text_lock;
std::map<std::pair<int, int>, PictureCharacter> drawn_text;
std::vector<PictureCharacter> shown_text;
std::unique_ptr<uint8_t[]> vga;
std::vector<uint8_t> unpacked;  // the CGA modes' pixels, one byte each

constexpr std::array<Rgb, 2> kTwoColours = {{{0, 0, 0}, {255, 255, 255}}};
// The BIOS's default palettes of modes 4 (cyan, magenta, white) and 5 (cyan, red, white).
constexpr std::array<Rgb, 4> kMode4Colours = {{{0, 0, 0}, {0, 170, 170}, {170, 0, 170}, {170, 170, 170}}};
constexpr std::array<Rgb, 4> kMode5Colours = {{{0, 0, 0}, {0, 170, 170}, {170, 0, 0}, {170, 170, 170}}};

// CGA graphics: even pixel rows in the first bank, odd rows 2000h further, 80 bytes a row.
PixelFrame cga_frame(uint8_t mode) {
  const bool two_colour = mode == 6;
  const int width = two_colour ? 640 : 320, height = 200;
  const int bits = two_colour ? 1 : 2, per_byte = 8 / bits, mask = (1 << bits) - 1;
  unpacked.resize(static_cast<std::size_t>(width) * height);
  const uint8_t* video = shared().color;
  uint8_t* out = unpacked.data();
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = video + (y & 1) * 0x2000 + (y >> 1) * 80;
    for (int x = 0; x < width; ++x)
      *out++ = static_cast<uint8_t>(row[x / per_byte] >> (8 - bits - bits * (x % per_byte)) & mask);
  }
  PixelFrame f{width, height, unpacked.data(), {}, {}};
  if (two_colour) f.palette = kTwoColours;
  else f.palette = mode == 5 ? std::span<const Rgb>(kMode5Colours) : std::span<const Rgb>(kMode4Colours);
  return f;
}

}  // namespace

PixelFrame graphics_frame() {
  const uint8_t mode = shared().bios[kMode];
  PixelFrame f;
  if (mode == kVgaGraphicsMode && vga) f = {kVgaWidth, kVgaHeight, vga.get(), kVgaColours, {}};
  else if (mode >= 4 && mode <= 6) f = cga_frame(mode);
  std::lock_guard lock(text_lock);
  shown_text.clear();
  for (const auto& [place, character] : drawn_text) shown_text.push_back(character);
  f.text = shown_text;
  return f;
}

void forget_picture_text() {
  std::lock_guard lock(text_lock);
  drawn_text.clear();
}

uint8_t* vga_frame() { return shared().bios[kMode] == kVgaGraphicsMode ? vga.get() : nullptr; }

bool open_vga_frame() {
  if (!display || !display->available(terminal_attached())) return false;
  if (!vga) vga = std::make_unique<uint8_t[]>(kVgaFrameSize);
  return true;
}

void close_vga_frame() { vga.reset(); }

void register_graphics(const GraphicsDisplay& d) { display = &d; }

const GraphicsDisplay* graphics_display() { return display; }

}  // namespace pc::machine

void pc::picture_text(int x, int y, int cell_width, int cell_height, std::string_view text, int colour, bool underline) {
  using namespace machine;
  if (cell_width < 1 || cell_height < 1 || colour < 0 || colour > 255) return;
  std::lock_guard lock(text_lock);
  for (char c : text) {
    drawn_text[{y, x}] = {x, y, cell_width, cell_height, static_cast<uint8_t>(c), static_cast<uint8_t>(colour), underline};
    x += cell_width;
  }
}
