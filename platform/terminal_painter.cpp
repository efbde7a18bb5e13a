// The presenter: brings the terminal from what it shows to the active page with as few
// bytes as it can, in one synchronized update.

#include "terminal_look.h"
#include "terminal_present.h"

#include <algorithm>
#include <array>
#include <vector>

#include "pc.h"

namespace pc {

namespace {

constexpr std::string_view kSyncOn = "\x1b[?2026h", kSyncOff = "\x1b[?2026l";

// A frame this short is written whole in one write and reaches the terminal in one read:
// it cannot be seen half drawn, so it goes without the synchronized-update bracket.
constexpr std::size_t kLongestBareFrame = 1024;

// The single lines of code page 866 in the DEC line graphics set: one byte instead of three.
char line_graphic(uint8_t code) {
  switch (code) {
    case 0xC4: return 'q';  // ─
    case 0xB3: return 'x';  // │
    case 0xDA: return 'l';  // ┌
    case 0xBF: return 'k';  // ┐
    case 0xC0: return 'm';  // └
    case 0xD9: return 'j';  // ┘
    case 0xC3: return 't';  // ├
    case 0xB4: return 'u';  // ┤
    case 0xC2: return 'w';  // ┬
    case 0xC1: return 'v';  // ┴
    case 0xC5: return 'n';  // ┼
    default: return 0;
  }
}

// A blank looks the same in either set: it needs no switch back. (So does all ASCII below
// 5Fh, but text is kept whole in the stream, where it can be searched.)
bool same_in_line_graphics(std::string_view glyph) { return glyph == " "; }

constexpr std::string_view kLineGraphicsOn = "\x1b(0", kLineGraphicsOff = "\x1b(B";

// Below this many blanks an erase (CSI n X) never saves a byte.
constexpr int kShortestErase = 5;

// Moves: absolute (CUP, 1-based, a 1 left out) or within the row (CHA).
std::string cursor_to(int row, int column) {
  std::string out = "\x1b[";
  if (row > 0) append_number(out, row + 1);
  if (column > 0) {
    out += ';';
    append_number(out, column + 1);
  }
  out += 'H';
  return out;
}

std::string column_to(int column) {
  std::string out = "\x1b[";
  append_number(out, column + 1);
  out += 'G';
  return out;
}

// The room for a frame's looks, kept from one frame to the next.
std::vector<Look>& frame_looks() {
  static std::vector<Look>& looks = *new std::vector<Look>;
  return looks;
}

// Paints the differences of one frame into `out`, keeping `shown` in step.
class Painter {
 public:
  Painter(const Frame& frame, TerminalRecord& shown, ColourMode mode, TerminalSize size, TerminalTrust trust)
      : frame_(frame), shown_(shown), mode_(mode), size_(size), trust_(trust), looks_(frame_looks()) {
    looks_.resize(static_cast<std::size_t>(frame.rows * frame.columns));
  }

  std::string out;

  void clear_screen();
  void paint();
  void end_line_graphics();
  void place_cursor(bool force);

 private:
  uint16_t wanted(int r, int c) const { return frame_.cells[r * frame_.columns + c]; }
  // Each cell's look, worked out once for its row when the row is first asked about: every
  // step below asks, and most frames change few rows.
  const Look& wanted_look(int r, int c) const {
    const std::size_t row = static_cast<std::size_t>(r * frame_.columns);
    if (!row_looked_[static_cast<std::size_t>(r)]) {
      const uint16_t* cells = frame_.cells + row;
      Look* looks = looks_.data() + row;
      for (int k = 0; k < frame_.columns; ++k)
        looks[k] = k > 0 && cells[k] == cells[k - 1] ? looks[k - 1] : look_of(cells[k], frame_.monochrome, mode_);
      row_looked_[static_cast<std::size_t>(r)] = true;
    }
    return looks_[row + static_cast<std::size_t>(c)];
  }
  // A screen has few different cells: their appearances are kept by cell, a few at a time.
  uint32_t appearance_of(uint16_t cell) const {
    Seen& seen = seen_[(cell ^ cell >> 7) % seen_.size()];
    if (!seen.known || seen.cell != cell) seen = {cell, true, appearance(look_of(cell, frame_.monochrome, mode_), mode_)};
    return seen.appearance;
  }
  // Whether `cell` looks like `like`, whose appearance is `seen`: neighbours are mostly the
  // very same cell, which needs no working out.
  bool alike(uint16_t like, uint32_t seen, uint16_t cell) const { return cell == like || appearance_of(cell) == seen; }
  uint16_t& glass(int r, int c) { return shown_.cells[r * kMaxTextColumns + c]; }
  bool changed(int r, int c) {
    uint16_t now = wanted(r, c), before = glass(r, c);
    return paint_all_ || (now != before && appearance_of(now) != appearance_of(before));
  }
  bool row_changed(int r) {
    return paint_all_ || !std::equal(frame_.cells + r * frame_.columns, frame_.cells + (r + 1) * frame_.columns, &glass(r, 0));
  }

  void put(int r, int c, std::string& into, Pen& pen, int& column, bool& lines) const;
  void put_glyph(int r, int c, std::string& into, bool& lines) const;
  std::string move_text(int r, int c) const;
  void move_to(int r, int c);
  int erasable_run(int r, int c) const;
  bool more_changed_than(int r, int c, int end, int count);
  bool erase_is_shorter(int r, int c, int run);
  void erase_run(int r, int c, int run);
  int write_cell(int r, int c);
  int plain_text_after(int r, int c);
  int repeat_run(int r, int c) const;
  int blank_tail(int r) const;
  int screen_tail() const;
  void erase_tail(int r, int c, std::string_view erase = "\x1b[K");

  const Frame& frame_;
  TerminalRecord& shown_;
  ColourMode mode_;
  TerminalSize size_;
  TerminalTrust trust_;
  bool lines_ = false;  // the terminal's G0 set is the line graphics now
  bool paint_all_ = false;  // the glass holds no cell of the frame yet
  std::vector<Look>& looks_;
  mutable std::array<bool, kMaxTextRows> row_looked_{};
  struct Seen {
    uint16_t cell;
    bool known;
    uint32_t appearance;
  };
  mutable std::array<Seen, 32> seen_{};
};

// Appends the cell's pen change and glyph, advancing `column` as the terminal does (-1 once
// the last column was written: the cursor then waits to wrap).
void Painter::put(int r, int c, std::string& into, Pen& pen, int& column, bool& lines) const {
  const Look& look = wanted_look(r, c);
  Pen next = pen_for(look, mode_, pen);
  // A blank before text in the same background takes the text's pen: one change, not two.
  if (look.blank() && c + 1 < frame_.columns) {
    const Look& text = wanted_look(r, c + 1);
    Pen ahead = pen_for(text, mode_, pen);
    if (!text.blank() && shown_background(ahead, mode_) == shown_background(next, mode_) &&
        ahead.underline == next.underline)
      next = ahead;
  }
  if (!(next == pen)) {
    append_sgr(into, pen, next, mode_);
    pen = next;
  }
  put_glyph(r, c, into, lines);
  column = c + 1 < size_.columns ? c + 1 : -1;
}

// The cell's glyph, in the line graphics set where a stretch of single lines makes the
// switch there and back pay (a line costs one byte there, three in UTF-8).
void Painter::put_glyph(int r, int c, std::string& into, bool& lines) const {
  const uint8_t code = wanted_look(r, c).code;
  const std::string_view glyph = glyph_utf8(code);
  const char line = trust_.line_graphics ? line_graphic(code) : 0;
  if (line && !lines) {
    int count = 0;
    for (int k = c; k < frame_.columns; ++k) {
      uint8_t next = wanted_look(r, k).code;
      if (line_graphic(next)) {
        ++count;
      } else if (!same_in_line_graphics(glyph_utf8(next))) {
        break;
      }
    }
    if (2 * count > static_cast<int>(kLineGraphicsOn.size() + kLineGraphicsOff.size())) {
      into += kLineGraphicsOn;
      lines = true;
    }
  }
  if (lines && line) {
    into += line;
    return;
  }
  if (lines && !same_in_line_graphics(glyph)) {
    into += kLineGraphicsOff;
    lines = false;
  }
  if (glyph.size() == 1) into.push_back(glyph[0]);
  else into += glyph;
}

// Every frame leaves the terminal in its usual set.
void Painter::end_line_graphics() {
  if (!lines_) return;
  out += kLineGraphicsOff;
  lines_ = false;
}

// Within the row where the cursor's column is known, else absolute.
std::string Painter::move_text(int r, int c) const {
  return shown_.cursor_row == r && shown_.cursor_column >= 0 ? column_to(c) : cursor_to(r, c);
}

void Painter::move_to(int r, int c) {
  if (shown_.cursor_row == r && shown_.cursor_column == c) return;
  bool same_row = shown_.cursor_row == r && shown_.cursor_column >= 0;
  std::string move = move_text(r, c);
  // A short gap of unchanged cells may cost less written again than jumped over.
  if (same_row && shown_.cursor_column < c && c - shown_.cursor_column <= 8) {
    std::string gap;
    Pen pen = shown_.pen;
    int column = shown_.cursor_column;
    bool lines = lines_;
    for (int k = shown_.cursor_column; k < c; ++k) put(r, k, gap, pen, column, lines);
    if (gap.size() <= move.size()) {
      for (int k = shown_.cursor_column; k < c; ++k) glass(r, k) = wanted(r, k);
      out += gap;
      shown_.pen = pen;
      lines_ = lines;
      shown_.cursor_column = column;
      return;
    }
  }
  out += move;
  shown_.cursor_row = r;
  shown_.cursor_column = c;
}

// How many cells after (r, c) look like it, so that the terminal can repeat its glyph.
// Terminals repeat an ASCII character reliably; many drop or cut the repeat of any other.
int Painter::repeat_run(int r, int c) const {
  if (!trust_.repeat || glyph_utf8(wanted_look(r, c).code).size() != 1) return 0;
  const uint16_t like = wanted(r, c);
  const uint32_t seen = appearance_of(like);
  int end = c + 1;
  while (end < frame_.columns && alike(like, seen, wanted(r, end))) ++end;
  return end - c - 1;
}

// Writes the cell and, where repeating its glyph is shorter, the like cells after it;
// returns how many cells were written.
int Painter::write_cell(int r, int c) {
  move_to(r, c);
  put(r, c, out, shown_.pen, shown_.cursor_column, lines_);
  glass(r, c) = wanted(r, c);
  int more = repeat_run(r, c);
  // CSI n b where it is shorter than the glyph written n more times.
  if (more > 0 && std::to_string(more).size() + 3 < glyph_utf8(wanted_look(r, c).code).size() * static_cast<std::size_t>(more)) {
    out += "\x1b[";
    append_number(out, more);
    out += 'b';
    for (int k = c + 1; k <= c + more; ++k) glass(r, k) = wanted(r, k);
    shown_.cursor_column = c + more + 1 < size_.columns ? c + more + 1 : -1;
  } else {
    more = 0;
  }
  if (shown_.cursor_column < 0) shown_.cursor_row = -1;
  return 1 + more;
}

// A plain character (printable ASCII, not a blank): its glyph is its byte, in either set.
bool plain_character(uint16_t cell) {
  const auto code = static_cast<uint8_t>(cell);
  return code > ' ' && code < 0x7F;
}

// After a plain character at (r, c) is written: the changed plain characters right after
// it in the same colours, written as write_cell would write each (the pen already shows
// them, and none is a blank, a line or a repeat); returns how many.
int Painter::plain_text_after(int r, int c) {
  const uint16_t first = wanted(r, c);
  if (!plain_character(first) || lines_ || shown_.cursor_row != r || shown_.cursor_column != c + 1) return 0;
  int k = c + 1;
  while (k < frame_.columns && k + 1 < size_.columns) {
    const uint16_t cell = wanted(r, k);
    if ((cell & 0xFF00) != (first & 0xFF00) || !plain_character(cell) || !changed(r, k) || repeat_run(r, k) > 0) break;
    out.push_back(static_cast<char>(cell));
    glass(r, k) = cell;
    ++k;
  }
  shown_.cursor_column = k;
  return k - c - 1;
}

// The first column of the row's trailing run of like blanks that an erase can paint (the
// row's width when there is none).
int Painter::blank_tail(int r) const {
  int columns = frame_.columns;
  const uint16_t like = wanted(r, columns - 1);
  const Look last = look_of(like, frame_.monochrome, mode_);
  // Erasing fills with the background colour: no underline, and no reverse video.
  if (!last.blank() || last.underline) return columns;
  if (mode_ == ColourMode::none && last.reverse()) return columns;
  // An erase runs on to the terminal's edge; beyond the frame a colour must not show.
  if (mode_ != ColourMode::none && size_.columns != columns) return columns;
  const uint32_t seen = appearance(last, mode_);
  int c = columns - 1;
  while (c > 0 && alike(like, seen, wanted(r, c - 1))) --c;
  return c;
}

// The first cell (in reading order) of the frame's trailing run of like blanks that one
// erase below (CSI J) can paint; rows * columns when there is none.
int Painter::screen_tail() const {
  int rows = frame_.rows, columns = frame_.columns;
  if (blank_tail(rows - 1) == columns) return rows * columns;
  // Beyond the frame's rows a colour must not show either.
  if (mode_ != ColourMode::none && size_.rows != rows) return rows * columns;
  int at = rows * columns - 1;
  const uint16_t like = frame_.cells[at];
  const uint32_t seen = appearance_of(like);
  while (at > 0 && alike(like, seen, frame_.cells[at - 1])) --at;
  return at;
}

void Painter::erase_tail(int r, int c, std::string_view erase) {
  move_to(r, c);
  Pen next = pen_for(wanted_look(r, c), mode_, shown_.pen, true);
  append_sgr(out, shown_.pen, next, mode_);
  shown_.pen = next;
  out += erase;
  for (int k = c; k < frame_.columns; ++k) glass(r, k) = wanted(r, k);
}

// The length of the run of like blanks from (r, c) that an erase can paint (0: none).
int Painter::erasable_run(int r, int c) const {
  const Look& look = wanted_look(r, c);
  // Erasing fills with the background colour: no underline, and no reverse video.
  if (!look.blank() || look.underline || (mode_ == ColourMode::none && look.reverse())) return 0;
  const uint16_t like = wanted(r, c);
  const uint32_t seen = appearance_of(like);
  int end = c + 1;
  while (end < frame_.columns && alike(like, seen, wanted(r, end))) ++end;
  return end - c;
}

// Erasing (ECH) leaves the cursor where it was: what follows in the row needs a move.
bool Painter::erase_is_shorter(int r, int c, int run) {
  std::string erase;
  append_sgr(erase, shown_.pen, pen_for(wanted_look(r, c), mode_, shown_.pen, true), mode_);
  erase += "\x1b[";
  append_number(erase, run);
  erase += 'X';
  bool more = false;
  for (int k = c + run; k < frame_.columns && !more; ++k) more = changed(r, k);
  if (more) erase += column_to(c + run);
  // Written out only as far as it takes to be longer: a long run needs no more.
  Pen pen = shown_.pen;
  std::string written;
  int column = c;
  bool lines = lines_;
  for (int k = c; k < c + run && written.size() <= erase.size(); ++k) {
    // Inside the run, a blank like the one before takes its pen as it is: only its glyph.
    if (k > c && k + 1 < c + run && wanted(r, k) == wanted(r, k - 1)) {
      written += glyph_utf8(static_cast<uint8_t>(wanted(r, k)));
      continue;
    }
    put(r, k, written, pen, column, lines);
  }
  return erase.size() < written.size();
}

void Painter::erase_run(int r, int c, int run) {
  move_to(r, c);
  Pen next = pen_for(wanted_look(r, c), mode_, shown_.pen, true);
  append_sgr(out, shown_.pen, next, mode_);
  shown_.pen = next;
  out += "\x1b[";
  append_number(out, run);
  out += 'X';
  for (int k = c; k < c + run; ++k) glass(r, k) = wanted(r, k);
}

// Whether more than `count` cells from (r, c) on, up to the cell numbered `end` in reading
// order, need painting; it stops counting there.
bool Painter::more_changed_than(int r, int c, int end, int count) {
  for (int k = r * frame_.columns + c; k < end && count >= 0; ++k) count -= changed(k / frame_.columns, k % frame_.columns);
  return count < 0;
}

void Painter::paint() {
  const int below = screen_tail();
  for (int r = 0; r < frame_.rows; ++r) {
    if (!row_changed(r) && (r + 1) * frame_.columns <= below) continue;
    int tail = blank_tail(r);
    for (int c = 0; c < frame_.columns; ++c) {
      if (!changed(r, c)) {
        glass(r, c) = wanted(r, c);  // looks the same: keeps the next comparison quick
        continue;
      }
      // The rest of the screen is one blank: a single erase paints it.
      if (r * frame_.columns + c >= below && more_changed_than(r, c, frame_.rows * frame_.columns, kShortestErase)) {
        erase_tail(r, c, "\x1b[J");
        for (int k = (r + 1) * frame_.columns; k < frame_.rows * frame_.columns; ++k)
          glass(k / frame_.columns, k % frame_.columns) = wanted(k / frame_.columns, k % frame_.columns);
        return;
      }
      if (c >= tail && more_changed_than(r, c, (r + 1) * frame_.columns, 3)) {
        erase_tail(r, c);
        break;
      }
      if (int run = erasable_run(r, c); run >= kShortestErase && erase_is_shorter(r, c, run)) {
        erase_run(r, c, run);
        c += run - 1;
        continue;
      }
      const int written = write_cell(r, c);
      c += written - 1 + (written == 1 ? plain_text_after(r, c) : 0);
    }
  }
}

// Clears the screen in the background most blanks have, so that they need no painting.
// A terminal larger than the frame is cleared in its own colours, which show outside.
void Painter::clear_screen() {
  int background = 0;
  bool coloured = mode_ != ColourMode::none && size_.rows == frame_.rows && size_.columns == frame_.columns;
  paint_all_ = mode_ != ColourMode::none && !coloured;
  if (coloured) {
    std::array<int, 8> count{};
    const uint16_t* cells = frame_.cells;
    const uint16_t* end = cells + frame_.rows * frame_.columns;
    for (const uint16_t* run = cells; run < end;) {  // by runs of the same cell
      const uint16_t* next = run + 1;
      while (next < end && *next == *run) ++next;
      if (const Look look = look_of(*run, frame_.monochrome, mode_); look.blank() && !look.underline)
        count[look.background] += static_cast<int>(next - run);
      run = next;
    }
    background = static_cast<int>(std::max_element(count.begin(), count.end()) - count.begin());
  }
  Pen pen;
  out += "\x1b[0";
  if (coloured) {
    out += ';';
    append_colour(out, background, true, mode_);
    pen.background = static_cast<int8_t>(background);
  }
  out += "m\x1b[2J";
  shown_.pen = pen;
  // A blank of that background, as either adapter shows it.
  uint16_t cleared = static_cast<uint16_t>((background == 7 ? 0x70 : background << 4 | 7) << 8 | ' ');
  std::fill(std::begin(shown_.cells), std::end(shown_.cells), cleared);
  shown_.cursor_row = shown_.cursor_column = -1;
}

// The shape (DECSCUSR) that shows the PC's cursor, 0 where the terminal's own does: the
// terminal's own stands for the PC's usual underline unless it is known to be another
// shape, and a block is a block, blinking as the terminal's own cursor does (as the PC's
// did where that is not known).
uint8_t cursor_style_for(bool block, uint8_t own) {
  if (!own) return block ? 1 : 0;
  const bool own_block = own <= 2, own_underline = own == 3 || own == 4;
  if (block ? own_block : own_underline) return 0;
  const bool blinking = own % 2 == 1;
  return static_cast<uint8_t>(block ? (blinking ? 1 : 2) : (blinking ? 3 : 4));
}

// The cursor's shape changes only while a cursor is shown, and only when the screen asks
// for another; back to the terminal's own shape it is the one the terminal told, or its
// default.
void Painter::place_cursor(bool force) {
  bool visible = frame_.cursor_visible && frame_.cursor_row >= 0 && frame_.cursor_row < frame_.rows &&
                 frame_.cursor_column >= 0 && frame_.cursor_column < frame_.columns;
  const uint8_t style = cursor_style_for(frame_.cursor_block, trust_.own_cursor);
  if (visible && (shown_.cursor_style != style || (force && style))) {
    out += "\x1b[";
    out += static_cast<char>('0' + (style ? style : trust_.own_cursor));
    out += " q";
    shown_.cursor_style = style;
  }
  if (!visible) {
    if (force || shown_.cursor_visible) out += "\x1b[?25l";
    shown_.cursor_visible = false;
    return;
  }
  if (shown_.cursor_row != frame_.cursor_row || shown_.cursor_column != frame_.cursor_column) {
    out += move_text(frame_.cursor_row, frame_.cursor_column);
    shown_.cursor_row = frame_.cursor_row;
    shown_.cursor_column = frame_.cursor_column;
  }
  if (force || !shown_.cursor_visible) out += "\x1b[?25h";
  shown_.cursor_visible = true;
}

std::string too_small(const Frame& frame, TerminalRecord& shown, TerminalSize size) {
  if (shown.valid && shown.too_small_shown && shown.terminal_rows == size.rows && shown.terminal_columns == size.columns)
    return {};
  std::string sizes = std::to_string(frame.columns) + " x " + std::to_string(frame.rows) + " (now " +
                      std::to_string(size.columns) + " x " + std::to_string(size.rows) + ")";
  std::string line = "Please make the window at least " + sizes;
  // A narrow terminal still sees the sizes.
  const auto width = static_cast<std::size_t>(std::max(size.columns, 0));
  if (line.size() > width) line = "At least " + sizes;
  line.resize(std::min(line.size(), width));
  const uint8_t cursor = shown.cursor_style;  // the line leaves the cursor's shape alone
  shown = TerminalRecord{};
  shown.cursor_style = cursor;
  shown.valid = true;
  shown.too_small_shown = true;
  shown.terminal_rows = size.rows;
  shown.terminal_columns = size.columns;
  return std::string(kSyncOn) + "\x1b[0m\x1b[2J\x1b[?25l\x1b[H" + line + std::string(kSyncOff);
}

}  // namespace

std::string present_frame(const Frame& frame, TerminalRecord& shown, ColourMode colours, TerminalSize size,
                          TerminalTrust trust) {
  if (!frame.video_on || !frame.cells || frame.rows < 1 || frame.columns < 1) return {};
  Frame f = frame;
  f.rows = std::min(f.rows, kMaxTextRows);
  f.columns = std::min(f.columns, kMaxTextColumns);
  if (size.rows < f.rows || size.columns < f.columns) return too_small(f, shown, size);

  bool repaint = !shown.valid || shown.too_small_shown || shown.monochrome != f.monochrome ||
                 shown.rows != f.rows || shown.columns != f.columns ||
                 shown.terminal_rows != size.rows || shown.terminal_columns != size.columns;
  Painter painter(f, shown, colours, size, trust);
  if (repaint) {
    painter.clear_screen();
    shown.valid = true;
    shown.too_small_shown = false;
    shown.monochrome = f.monochrome;
    shown.rows = f.rows;
    shown.columns = f.columns;
    shown.terminal_rows = size.rows;
    shown.terminal_columns = size.columns;
  }
  painter.paint();
  painter.end_line_graphics();
  painter.place_cursor(repaint);
  if (painter.out.empty()) return {};
  if (painter.out.size() <= kLongestBareFrame) return painter.out;
  return std::string(kSyncOn) + painter.out + std::string(kSyncOff);
}

}  // namespace pc
