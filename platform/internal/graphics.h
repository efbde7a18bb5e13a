#pragma once
// Pictures of the graphics modes, and the display that shows them. The display (terminal
// images, PNG files) is a library of its own that registers itself, so that programs
// without graphics carry none of it.

#ifndef KELVORA_PLATFORM_INTERNALS
#error "a header of the platform's own: include pc.h, or link platform_internals (tests, bench, fuzz)"
#endif

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "pc.h"
#include "terminal_present.h"

namespace pc::machine {

struct Rgb {
  uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};

// The 16 colours of the PC's text modes and of mode 12h.
constexpr std::array<Rgb, 16> kVgaColours = {{{0, 0, 0},
                                              {0, 0, 170},
                                              {0, 170, 0},
                                              {0, 170, 170},
                                              {170, 0, 0},
                                              {170, 0, 170},
                                              {170, 85, 0},
                                              {170, 170, 170},
                                              {85, 85, 85},
                                              {85, 85, 255},
                                              {85, 255, 85},
                                              {85, 255, 255},
                                              {255, 85, 85},
                                              {255, 85, 255},
                                              {255, 255, 85},
                                              {255, 255, 255}}};

// A character the program drew into the picture (pc::picture_text).
struct PictureCharacter {
  int x, y, width, height;  // its cell in the picture's pixels, from the top left
  uint8_t code;             // code page 866
  uint8_t colour;           // the picture's colour number
  bool underline;
};

// One picture: a colour number a pixel, row by row from the top, and the characters drawn
// into it.
struct PixelFrame {
  int width = 0, height = 0;
  const uint8_t* pixels = nullptr;
  std::span<const Rgb> palette;
  std::span<const PictureCharacter> text;
  bool empty() const { return !pixels || width <= 0 || height <= 0; }
};

// The picture of the current graphics mode (empty in a text mode). Mode 6 and the CGA's
// four-colour modes are unpacked from their two banks at B800h.
PixelFrame graphics_frame();

// Forgets the characters drawn into the picture (a mode set anew).
void forget_picture_text();

// Mode 12h's picture: made blank when the mode is set, gone when it is left.
constexpr std::size_t kVgaFrameSize = static_cast<std::size_t>(kVgaWidth) * kVgaHeight;
uint8_t* vga_frame();  // nullptr outside mode 12h
bool open_vga_frame();  // false where no picture can be shown
void close_vga_frame();

struct GraphicsDisplay {
  // True when a picture can be shown: a terminal or a file to show it in.
  bool (*available)(bool terminal);
  // The picture as a PNG file's bytes.
  std::string (*encode_png)(const PixelFrame& frame);
  // Shows the picture when it changed (in the terminal when `terminal`, else in the file
  // KELVORA_GRAPHICS names). `shown.valid` false: the terminal shows something else.
  void (*present)(const PixelFrame& frame, TerminalRecord& shown, bool terminal);
  // Back to text: no more pictures until the next one; the terminal's images removed.
  void (*leave)(bool terminal);
  // The program changed the picture (see pc::picture_changed).
  void (*drawn)();
  // A picture could not be written to its file (see pc::pictures_written).
  bool (*file_failed)();
};

void register_graphics(const GraphicsDisplay& display);
const GraphicsDisplay* graphics_display();

// For the display's pace: shows the picture now unless the program presents at this
// moment. False when no terminal in front shows it.
bool present_if_free();

}  // namespace pc::machine
