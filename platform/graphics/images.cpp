// The bytes that show a picture in a terminal: symbols drawn by chafa, sixels of our own
// (sixel.cpp), kitty and iTerm2 images sent as our own PNG (a fraction of the raw pixels
// chafa would send).

#include <chafa.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "images.h"

namespace pc::graphics {

namespace {

constexpr std::string_view kSyncOn = "\x1b[?2026h", kSyncOff = "\x1b[?2026l";
constexpr std::size_t kKittyChunk = 4096;  // base64 bytes an escape sequence may carry

template <auto release>
struct Releaser {
  template <typename T>
  void operator()(T* p) const { release(p); }
};
using CanvasPtr = std::unique_ptr<ChafaCanvas, Releaser<chafa_canvas_unref>>;
using Config = std::unique_ptr<ChafaCanvasConfig, Releaser<chafa_canvas_config_unref>>;
using SymbolMap = std::unique_ptr<ChafaSymbolMap, Releaser<chafa_symbol_map_unref>>;
using TermInfo = std::unique_ptr<ChafaTermInfo, Releaser<chafa_term_info_unref>>;

std::string base64(std::string_view bytes) {
  gchar* text = g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
  std::string out(text);
  g_free(text);
  return out;
}

std::vector<uint8_t> rgba_of(const PixelFrame& frame) {
  std::vector<uint8_t> rgba(static_cast<std::size_t>(frame.width) * frame.height * 4);
  uint8_t* out = rgba.data();
  for (std::size_t i = 0, n = static_cast<std::size_t>(frame.width) * frame.height; i < n; ++i) {
    const machine::Rgb& c = frame.palette[frame.pixels[i] % frame.palette.size()];
    *out++ = c.r;
    *out++ = c.g;
    *out++ = c.b;
    *out++ = 255;
  }
  return rgba;
}

ChafaCanvasMode canvas_mode(ColourMode colours) {
  switch (colours) {
    case ColourMode::truecolor: return CHAFA_CANVAS_MODE_TRUECOLOR;
    case ColourMode::ansi16: return CHAFA_CANVAS_MODE_INDEXED_16;
    case ColourMode::none: return CHAFA_CANVAS_MODE_FGBG;
  }
  return CHAFA_CANVAS_MODE_INDEXED_16;
}

// The terminal's sequences.
ChafaTermInfo* term_info() {
  static TermInfo info = [] {
    gchar** environment = g_get_environ();
    TermInfo detected(chafa_term_db_detect(chafa_term_db_get_default(), environment));
    g_strfreev(environment);
    return detected;
  }();
  return info.get();
}

// A chafa canvas kept while its geometry stays: making one costs more than drawing it.
struct ChafaCanvasCache {
  Canvas canvas;
  ColourMode colours = ColourMode::none;
  CanvasPtr chafa;
};

ChafaCanvas* chafa_canvas(const Canvas& canvas, ColourMode colours) {
  static ChafaCanvasCache cache;
  if (cache.chafa && cache.colours == colours && cache.canvas.columns == canvas.columns &&
      cache.canvas.rows == canvas.rows && cache.canvas.cell_width == canvas.cell_width &&
      cache.canvas.cell_height == canvas.cell_height)
    return cache.chafa.get();
  Config config(chafa_canvas_config_new());
  chafa_canvas_config_set_geometry(config.get(), canvas.columns, canvas.rows);
  chafa_canvas_config_set_cell_geometry(config.get(), canvas.cell_width, canvas.cell_height);
  chafa_canvas_config_set_canvas_mode(config.get(), canvas_mode(colours));
  chafa_canvas_config_set_pixel_mode(config.get(), CHAFA_PIXEL_MODE_SYMBOLS);
  SymbolMap symbols(chafa_symbol_map_new());
  chafa_symbol_map_add_by_tags(symbols.get(), static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_SPACE | CHAFA_SYMBOL_TAG_BLOCK |
                                                                        CHAFA_SYMBOL_TAG_SEXTANT | CHAFA_SYMBOL_TAG_BRAILLE));
  chafa_symbol_map_remove_by_range(symbols.get(), 0x2800, 0x2800);  // a blank braille cell: a space says it in one byte
  chafa_canvas_config_set_symbol_map(config.get(), symbols.get());
  cache = {canvas, colours, CanvasPtr(chafa_canvas_new(config.get()))};
  return cache.chafa.get();
}

std::string symbol_bytes(const PixelFrame& frame, const Canvas& canvas, ColourMode colours) {
  ChafaCanvas* chafa = chafa_canvas(canvas, colours);
  std::vector<uint8_t> rgba = rgba_of(frame);
  chafa_canvas_draw_all_pixels(chafa, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba.data(), frame.width, frame.height,
                               frame.width * 4);
  GString* printed = chafa_canvas_print(chafa, term_info());
  std::string out(printed->str, printed->len);
  g_string_free(printed, TRUE);
  // Rows end in a bare line feed; raw mode needs the carriage return too.
  std::string rows;
  rows.reserve(out.size() + static_cast<std::size_t>(canvas.rows));
  for (char c : out) {
    if (c == '\n') rows += '\r';
    rows += c;
  }
  return rows + "\x1b[0m";
}

std::string kitty_bytes(const PixelFrame& frame, const Canvas& canvas) {
  const std::string payload = base64(encode_png(frame));
  std::string out;
  for (std::size_t at = 0; at < payload.size(); at += kKittyChunk) {
    const bool more = at + kKittyChunk < payload.size();
    out += "\x1b_G";
    // One image and one placement, replaced by every frame; no answers (q=2), cursor stays (C=1).
    if (at == 0)
      out += "a=T,f=100,i=1,p=1,q=2,C=1,c=" + std::to_string(canvas.columns) + ",r=" + std::to_string(canvas.rows) + ",";
    out += more ? "m=1;" : "m=0;";
    out.append(payload, at, kKittyChunk);
    out += "\x1b\\";
  }
  return out;
}

std::string iterm2_bytes(const PixelFrame& frame, const Canvas& canvas) {
  return "\x1b]1337;File=inline=1;width=" + std::to_string(canvas.columns) +
         ";height=" + std::to_string(std::max(canvas.rows - 1, 1)) + ";preserveAspectRatio=0:" +
         base64(encode_png(frame)) + "\a";
}

}  // namespace

std::string image_bytes(const PixelFrame& frame, ImageKind kind, const Canvas& canvas, ColourMode colours) {
  if (frame.empty() || frame.palette.empty() || canvas.columns < 1 || canvas.rows < 1) return {};
  std::string body;
  switch (kind) {
    case ImageKind::symbols: body = symbol_bytes(frame, canvas, colours) + text_over_bytes(frame, canvas, colours); break;
    case ImageKind::sixel:
      // Sixel display mode (DECSDM) puts the image at the top left without scrolling, so it
      // may reach the last row; the terminal's own mode comes back after it.
      body = "\x1b[?80s\x1b[?80h" + sixel_bytes(frame, canvas.columns * canvas.cell_width, canvas.rows * canvas.cell_height) +
             "\x1b[?80r";
      break;
    case ImageKind::kitty: body = kitty_bytes(frame, canvas); break;
    case ImageKind::iterm2: body = iterm2_bytes(frame, canvas); break;
  }
  return std::string(kSyncOn) + "\x1b[?25l\x1b[H" + body + std::string(kSyncOff);
}

std::string clear_screen_bytes(const PixelFrame& frame, ImageKind kind) {
  if (kind != ImageKind::sixel || frame.empty() || frame.palette.empty()) return "\x1b[0m\x1b[2J";
  // A terminal may leave its last pixel rows out of a sixel image that reaches the
  // bottom (xterm does): there the picture's own colour shows, that of its bottom row.
  std::vector<int> count(frame.palette.size());
  const uint8_t* bottom = frame.pixels + static_cast<std::size_t>(frame.height - 1) * frame.width;
  for (int x = 0; x < frame.width; ++x) ++count[bottom[x] % count.size()];
  const machine::Rgb& c = frame.palette[static_cast<std::size_t>(std::max_element(count.begin(), count.end()) - count.begin())];
  return "\x1b[0;48;2;" + std::to_string(c.r) + ';' + std::to_string(c.g) + ';' + std::to_string(c.b) + "m\x1b[2J\x1b[0m";
}

std::string_view clear_bytes(ImageKind kind) {
  return kind == ImageKind::kitty ? "\x1b_Ga=d,q=2\x1b\\" : "";
}

}  // namespace pc::graphics
