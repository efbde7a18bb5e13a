// The graphics display: pictures in the terminal (at the pace while a program draws), or
// in the PNG file KELVORA_GRAPHICS names. Linking this library registers it.

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "graphics.h"
#include "host.h"
#include "images.h"
#include "machine.h"
#include "pace.h"
#include "terminal.h"

namespace pc::graphics {

namespace {

using machine::GraphicsDisplay;

// A copy of a picture, to tell whether the next one differs.
struct Seen {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;

  bool same(const PixelFrame& f) const {
    return width == f.width && height == f.height &&
           std::memcmp(pixels.data(), f.pixels, pixels.size()) == 0;
  }
  void take(const PixelFrame& f) {
    width = f.width;
    height = f.height;
    pixels.assign(f.pixels, f.pixels + static_cast<std::size_t>(f.width) * f.height);
  }
  void forget() { width = height = 0; }
};

Seen on_glass, in_file;
std::string file_path;  // where in_file went
std::string failed_path;  // where a picture could not be written, said once
bool kind_known = false;
ImageKind kind = ImageKind::symbols;
ColourMode colours = ColourMode::ansi16;

const char* picture_file() {
  const char* path = std::getenv("KELVORA_GRAPHICS");
  return path && *path ? path : nullptr;
}

Canvas terminal_canvas() {
  const TerminalSize size = terminal::size();
  Canvas canvas{size.columns, size.rows};
  if (size.pixel_width >= size.columns && size.pixel_height >= size.rows) {
    canvas.cell_width = size.pixel_width / size.columns;
    canvas.cell_height = size.pixel_height / size.rows;
  }
  return canvas;
}

// The user's choice; else the terminal database; else, where the database knows no images,
// whether the terminal says it has sixels (an xterm may).
ImageKind terminal_image_kind() {
  if (auto chosen = chosen_image_kind()) return *chosen;
  const ImageKind listed = database_image_kind();
  if (listed != ImageKind::symbols) return listed;
  auto attributes = machine::device_attributes();
  return attributes && attributes_say_sixel(*attributes) ? ImageKind::sixel : ImageKind::symbols;
}

bool available(bool terminal) { return terminal || picture_file(); }

void to_file(const PixelFrame& frame, const char* path) {
  if (in_file.same(frame) && file_path == path) return;
  if (host().replace_file(path, encode_png(frame), Devices::write_through, Durability::handover)) {
    in_file.take(frame);
    file_path = path;
  } else if (failed_path != path) {
    failed_path = path;
    say_at_end(std::string(program_invocation_short_name) + ": cannot write the picture to " + path + "\n");
  }
}

void to_terminal(const PixelFrame& frame, TerminalRecord& shown) {
  if (!kind_known) {
    kind = terminal_image_kind();
    colours = colour_mode_from_environment();
    kind_known = true;
  }
  if (shown.valid && on_glass.same(frame)) return;
  const auto start = std::chrono::steady_clock::now();
  std::string bytes = shown.valid ? std::string() : clear_screen_bytes(frame, kind);
  bytes += image_bytes(frame, kind, terminal_canvas(), colours);
  host().write_terminal(bytes);
  pace().note_frame_time(std::chrono::steady_clock::now() - start);
  on_glass.take(frame);
  const uint8_t cursor = shown.cursor_style;  // the picture leaves the cursor's shape alone
  shown = TerminalRecord{};
  shown.valid = true;  // the picture; any text frame after it repaints (its size differs)
  shown.cursor_style = cursor;
  pace().start();
}

void present(const PixelFrame& frame, TerminalRecord& shown, bool terminal) {
  if (frame.empty()) return;
  if (const char* path = picture_file()) to_file(frame, path);
  else if (terminal) to_terminal(frame, shown);
}

void leave(bool terminal) {
  pace().stop();
  if (on_glass.width && terminal) host().write_terminal(clear_bytes(kind));
  on_glass.forget();
}

// Once the pace runs, it shows each change; before, the first change is shown at once (and
// starts the pace), so a program that draws before it ever waits is seen too.
void drawn() {
  Pace& p = pace();
  if (p.running()) p.drawn();
  else if (!picture_file() && machine::terminal_attached()) machine::present();
}

bool file_failed() { return !failed_path.empty(); }

constexpr GraphicsDisplay kDisplay = {available, encode_png, present, leave, drawn, file_failed};

const bool registered = (machine::register_graphics(kDisplay), true);

}  // namespace

}  // namespace pc::graphics
