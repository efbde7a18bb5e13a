/*
 * Turns a byte stream into a grid of cells that a test can compare with the screen it expects.
 * Bytes enter through feed, which splits them into control bytes, UTF-8 characters and escape
 * sequences; print puts characters in the grid, escape finds where a sequence ends, and csi and
 * sgr carry it out. They share a cursor, a pen holding the current colours and attributes, and the
 * scrolling margins, so the effect of a byte depends on those before it. Errors do not stop the
 * reading, so a test has to look at errors() as well as at the cells.
 */
#pragma once
// A model of a terminal for the sequences a presenter (ours, or a curses library on an
// xterm-like terminal) may send: it applies the bytes the way a terminal does and notes
// everything it does not understand as an error.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kt {

// A colour as the terminal holds it: the default, an ANSI index 0-15, or an RGB value.
struct Colour {
  enum Kind { standard, indexed, rgb } kind = standard;
  // Equality compares this too, so a standard colour must keep it at 0; assigning {} does that. An
  // RGB value is packed as 0xRRGGBB.
  uint32_t value = 0;
  bool operator==(const Colour&) const = default;
};

struct Rendition {
  Colour foreground, background;
  bool bold = false, blink = false, reverse = false, underline = false;
  bool operator==(const Rendition&) const = default;
};

struct ModelCell {
  std::string glyph = "?";  // "?" until something is drawn there
  Rendition rendition;
};

// Rows and columns count from 0 here and from 1 in the sequences. Each character takes one column,
// whatever its length in bytes.
class TerminalModel {
 public:
  TerminalModel(int rows, int columns) { resize(rows, columns); }

  // Like a window resize: what was shown becomes garbage, so only a repaint can fix it.
  void resize(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
    top_ = 0;
    bottom_ = rows - 1;
    // The pen, the modes, the last glyph and the errors outlive a resize; the cells, cursor and
    // margins start afresh.
    cells_.assign(static_cast<std::size_t>(rows * columns), ModelCell{});
    row_ = column_ = 0;
    pending_wrap_ = false;
  }

  // Nothing is carried over between calls: a character or sequence cut off at the end of bytes is
  // noted as an error, so pass whole ones.
  void feed(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
      unsigned char b = static_cast<unsigned char>(bytes[i]);
      if (b == 0x1B) {
        i = escape(bytes, i);
      } else if (b < 0x20 || b == 0x7F) {
        control(b);
        ++i;
      } else {
        // The lead byte gives the length: 0xE2, which starts "─", gives 3. A continuation byte
        // (0x80 to 0xBF) cannot start a character and gives 0.
        std::size_t length = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
        if (length == 0 || i + length > bytes.size()) {
          error("bad UTF-8");
          // Skipping a single byte lets the loop find the next good character by itself.
          ++i;
          continue;
        }
        print(line_graphics_ ? line_graphic(bytes.substr(i, length)) : bytes.substr(i, length));
        i += length;
      }
    }
  }

  // There is no range check; row and column must lie inside the screen.
  const ModelCell& at(int row, int column) const { return cells_[static_cast<std::size_t>(row * columns_ + column)]; }
  // Trailing blanks stay in, and a glyph may take several bytes, so the length of the text is not
  // the number of columns.
  std::string row_text(int row) const {
    std::string out;
    for (int c = 0; c < columns_; ++c) out += at(row, c).glyph;
    return out;
  }
  int cursor_row() const { return row_; }
  int cursor_column() const { return column_; }
  bool cursor_visible() const { return cursor_visible_; }
  int cursor_shape() const { return cursor_shape_; }
  bool synchronized() const { return synchronized_; }
  bool line_graphics() const { return line_graphics_; }
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  void error(std::string what) { errors_.push_back(std::move(what)); }

  // A character as the DEC line graphics set shows it (the lines; the rest as in ASCII).
  std::string_view line_graphic(std::string_view glyph) {
    // The two lists run in parallel: 'q' is at position 0 and gives "─", 'x' at 1 gives "│". A new
    // letter needs its line at the same position.
    static constexpr std::string_view kLetters = "qxlkmjtuwvn", kLines[] = {"─", "│", "┌", "┐", "└", "┘",
                                                                            "├", "┤", "┬", "┴", "┼"};
    if (glyph.size() != 1) {
      error("non-ASCII in the line graphics set");
      return glyph;
    }
    if (auto at = kLetters.find(glyph[0]); at != std::string_view::npos) return kLines[at];
    if (glyph[0] >= 0x5F) error("a character the line graphics set shows otherwise");
    return glyph;
  }

  ModelCell& cell(int row, int column) { return cells_[static_cast<std::size_t>(row * columns_ + column)]; }

  void print(std::string_view glyph) {
    // The wrap is put off until a further character comes. On 80 columns a glyph in column 79
    // leaves the cursor there, and the next one goes to column 0 of the row below; a full row thus
    // does not move the cursor down by itself.
    if (pending_wrap_) {
      pending_wrap_ = false;
      column_ = 0;
      if (++row_ == rows_) {
        // Wrapping past the last row would move the whole picture on a terminal. The model notes
        // it and leaves the rows where they are.
        error("scrolled");
        row_ = rows_ - 1;
      }
    }
    if (insert_)
      for (int c = columns_ - 1; c > column_; --c) cell(row_, c) = cell(row_, c - 1);
    cell(row_, column_) = {std::string(glyph), pen_};
    // Kept as drawn, after any line graphics translation, so a repeat draws the same line again
    // even if the character set has changed since.
    last_glyph_ = std::string(glyph);
    if (column_ + 1 == columns_) {
      // With autowrap off nothing is pending, and the next glyph overwrites the last column.
      pending_wrap_ = autowrap_;
    } else {
      ++column_;
    }
  }

  // An erased cell takes the pen's background but neither its foreground nor its attributes.
  ModelCell blank() {
    if (pen_.reverse) error("erase in reverse video, which terminals paint differently");
    return {" ", {{}, pen_.background}};
  }

  void erase(int from, int to) {  // cells [from, to) in reading order, in the pen's background
    ModelCell b = blank();
    for (int i = from; i < to; ++i) cells_[static_cast<std::size_t>(i)] = b;
  }

  void control(unsigned char b) {
    // Dropping the pending wrap makes a carriage return after a full row go back to the start of
    // that same row, not the next.
    pending_wrap_ = false;
    switch (b) {
      case '\r':
        column_ = 0;
        return;
      case '\n':
        // A line feed keeps the column. It scrolls just the margins, and on the last screen row
        // below them it does nothing.
        if (row_ == bottom_) {
          scroll_up(top_, 1);
        } else if (row_ + 1 < rows_) {
          ++row_;
        }
        return;
      case '\b':
        if (column_ > 0) --column_;
        return;
    }
    error("control byte " + std::to_string(b));
  }

  // Rows [top, bottom_] move up by n; blank rows come in at the bottom of the margins.
  void scroll_up(int top, int n) {
    // Going from the top down reads each row before it is overwritten. With rows 0 to 4 and n = 2,
    // row 0 takes row 2, row 2 takes row 4, and rows 3 and 4 become blank. An n larger than the
    // region blanks all of it.
    ModelCell b = blank();
    for (int r = top; r <= bottom_; ++r)
      for (int c = 0; c < columns_; ++c) cell(r, c) = r + n <= bottom_ ? cell(r + n, c) : b;
  }
  void scroll_down(int top, int n) {
    ModelCell b = blank();
    // The mirror of scroll_up: it goes from the bottom up, so that a row is copied before it is
    // overwritten.
    for (int r = bottom_; r >= top; --r)
      for (int c = 0; c < columns_; ++c) cell(r, c) = r - n >= top ? cell(r - n, c) : b;
  }

  // Takes the index of the ESC and returns the index of the first byte after the sequence, where
  // feed goes on.
  std::size_t escape(std::string_view bytes, std::size_t i) {
    if (i + 1 < bytes.size() && (bytes[i + 1] == '=' || bytes[i + 1] == '>')) return i + 2;  // keypad modes
    if (i + 2 < bytes.size() && bytes[i + 1] == '(' && (bytes[i + 2] == 'B' || bytes[i + 2] == '0')) {
      line_graphics_ = bytes[i + 2] == '0';  // G0: ASCII or the DEC line graphics
      return i + 3;
    }
    if (i + 1 < bytes.size() && bytes[i + 1] == 'M') {  // reverse index
      pending_wrap_ = false;
      if (row_ == top_) {
        scroll_down(top_, 1);
      } else if (row_ > 0) {
        --row_;
      }
      return i + 2;
    }
    if (i + 1 < bytes.size() && bytes[i + 1] == '\\') return i + 2;  // ST with no string open
    if (i + 1 < bytes.size() && bytes[i + 1] == 'P') return device_control(bytes, i);
    if (i + 1 >= bytes.size() || bytes[i + 1] != '[') {
      error("escape not CSI");
      // Just the ESC is skipped, so what follows it is read as ordinary input and may show up in
      // the cells.
      return i + 1;
    }
    std::size_t j = i + 2;
    // A CSI has parameter bytes (0x30 to 0x3F), then intermediate bytes (0x20 to 0x2F), then one
    // final byte that names the function.
    std::string params, intermediates;
    while (j < bytes.size() && (bytes[j] >= 0x30 && bytes[j] <= 0x3F)) params += bytes[j++];
    while (j < bytes.size() && (bytes[j] >= 0x20 && bytes[j] <= 0x2F)) intermediates += bytes[j++];
    if (j >= bytes.size()) {
      error("unfinished CSI");
      return j;
    }
    csi(params, intermediates, bytes[j]);
    return j + 1;
  }

  // A device control string up to its ST: only a question (DECRQSS, $q), which changes no cell.
  std::size_t device_control(std::string_view bytes, std::size_t i) {
    const std::size_t end = bytes.find("\x1b\\", i + 2);
    if (end == std::string_view::npos) {
      error("unfinished DCS");
      return bytes.size();
    }
    if (bytes.substr(i + 2, 2) != "$q") error("unknown DCS " + std::string(bytes.substr(i + 2, end - i - 2)));
    return end + 2;
  }

  // Private modes that change no cell: xterm's Meta modes (1034 eight-bit input, 1036 Meta
  // sends ESC, 1039 Alt sends ESC), set, reset, saved (XTSAVE) and restored (XTRESTORE).
  static bool meta_modes(const std::string& params, const std::string& intermediates, char final) {
    if (!intermediates.empty() || params.empty() || params[0] != '?' || std::string_view("hlsr").find(final) == std::string_view::npos)
      return false;
    // One unknown mode in the list refuses the whole sequence, which csi then reports:
    // "?1036;1039h" passes, "?1036;5h" does not.
    for (int mode : numbers(std::string_view(params).substr(1), 0))
      if (mode != 1034 && mode != 1036 && mode != 1039) return false;
    return true;
  }

  // Questions, whose answers go to the keyboard: DECRQM of a private mode, primary device attributes.
  static bool question(const std::string& params, const std::string& intermediates, char final) {
    return (intermediates == "$" && final == 'p' && !params.empty() && params[0] == '?') ||
           (final == 'c' && intermediates.empty() && (params.empty() || params == "0"));
  }

  // The result has at least one entry even for empty params, so callers may read [0] unchecked.
  // With fallback -1, ";5" gives -1 and 5.
  static std::vector<int> numbers(std::string_view params, int fallback) {
    std::vector<int> out;
    std::size_t start = 0;
    for (;;) {
      std::size_t end = params.find(';', start);
      std::string_view p = params.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
      out.push_back(p.empty() ? fallback : std::stoi(std::string(p)));
      if (end == std::string_view::npos) return out;
      start = end + 1;
    }
  }

  // The order of the tests matters: whole sequences and ignored ones are matched first, then
  // anything private that is left is an error, and just the plain ones reach sgr and the switch.
  void csi(const std::string& params, const std::string& intermediates, char final) {
    std::string key = params + intermediates + final;
    if (key == "?2026h" || key == "?2026l") {
      // This is a flag for tests to read; drawing is not held back while it is set.
      synchronized_ = final == 'h';
      return;
    }
    if (key == "?25h" || key == "?25l") {
      cursor_visible_ = final == 'h';
      return;
    }
    if (intermediates == " " && final == 'q') {
      cursor_shape_ = numbers(params, 0)[0];
      return;
    }
    // Modes that change no cell: the alternate screen, cursor keys, cursor blinking,
    // keyboard protocols, window reports.
    if (key == "?7h" || key == "?7l") {
      autowrap_ = final == 'h';
      return;
    }
    if (key == "4h" || key == "4l") {
      insert_ = final == 'h';
      return;
    }
    // This has to come before the sgr branch, or a keyboard sequence such as ">4;1m" would be
    // taken for colours.
    if (key == "?1049h" || key == "?1049l" || key == "?1h" || key == "?1l" || key == "?12l" || key == "?12h" ||
        key == "?12;25h" || (!params.empty() && (params[0] == '>' || params[0] == '<') && (final == 'u' || final == 'm')) ||
        (final == 't' && intermediates.empty()) || key == "6n" || meta_modes(params, intermediates, final) ||
        question(params, intermediates, final))
      return;
    if (!intermediates.empty() || (!params.empty() && params[0] == '?')) {
      error("unknown CSI " + key);
      return;
    }
    if (final == 'm') {
      sgr(params);
      return;
    }
    std::vector<int> n = numbers(params, -1);
    // Set after the sgr branch has returned, so a change of colour between two glyphs does not
    // cancel a pending wrap.
    pending_wrap_ = false;
    // A missing count (-1) and a count of 0 both mean 1.
    int count = std::max(n[0], 1);
    switch (final) {
      case 'H':
        // Missing parameters mean 1 and large ones stop at the edge: "12;5H" gives row 11, column
        // 4, and on 25 x 80 "30;100H" gives row 24, column 79.
        row_ = std::min(std::max(n[0], 1), rows_) - 1;
        column_ = std::min(std::max(n.size() > 1 ? n[1] : 1, 1), columns_) - 1;
        return;
      case 'G':
        column_ = std::min(std::max(n[0], 1), columns_) - 1;
        return;
      case 'd':
        row_ = std::min(std::max(n[0], 1), rows_) - 1;
        return;
      case 'A':
        row_ = std::max(row_ - count, 0);
        return;
      case 'B':
        row_ = std::min(row_ + count, rows_ - 1);
        return;
      case 'C':
        column_ = std::min(column_ + count, columns_ - 1);
        return;
      case 'D':
        column_ = std::max(column_ - count, 0);
        return;
      // Form 0 runs from the cursor to the end, form 1 from the start through the cursor's own
      // cell, hence the + 1. At row 2, column 5 of 80 columns the cursor is cell 165.
      case 'J':
        if (n[0] == 2) erase(0, rows_ * columns_);
        else if (n[0] <= 0) erase(row_ * columns_ + column_, rows_ * columns_);
        else erase(0, row_ * columns_ + column_ + 1);
        return;
      case 'K':
        if (n[0] <= 0) erase(row_ * columns_ + column_, (row_ + 1) * columns_);
        else if (n[0] == 1) erase(row_ * columns_, row_ * columns_ + column_ + 1);
        else erase(row_ * columns_, (row_ + 1) * columns_);
        return;
      case 'X':
        // The end is held to this row: at column 78 of 80 a count of 5 erases columns 78 and 79
        // and leaves the next row alone.
        erase(row_ * columns_ + column_, row_ * columns_ + std::min(column_ + count, columns_));
        return;
      case 'b':
        for (int k = 0; k < count; ++k) print(last_glyph_);
        return;
      case '@': {
        ModelCell b = blank();
        // Copies from the right so that no cell is lost: at column 3 with count 2, column 5 takes
        // column 3, and columns 3 and 4 become blank.
        for (int c = columns_ - 1; c >= column_; --c) cell(row_, c) = c - count >= column_ ? cell(row_, c - count) : b;
        return;
      }
      case 'P': {
        ModelCell b = blank();
        // Copies from the left, and the blanks come in at the end of the row.
        for (int c = column_; c < columns_; ++c) cell(row_, c) = c + count < columns_ ? cell(row_, c + count) : b;
        return;
      }
      case 'L':
        // The cursor's row serves as the top of the scroll, so rows above it stay; outside the
        // margins nothing happens.
        if (row_ >= top_ && row_ <= bottom_) scroll_down(row_, count);
        return;
      case 'M':
        if (row_ >= top_ && row_ <= bottom_) scroll_up(row_, count);
        return;
      case 'S':
        scroll_up(top_, count);
        return;
      case 'T':
        scroll_down(top_, count);
        return;
      case 'r':
        // "2;24r" gives rows 1 to 23, and a bare "r" the whole screen. Setting margins also sends
        // the cursor to the top left, so a caller must position it again.
        top_ = std::max(n[0], 1) - 1;
        bottom_ = std::min(n.size() > 1 && n[1] > 0 ? n[1] : rows_, rows_) - 1;
        row_ = column_ = 0;
        return;
    }
    error("unknown CSI " + key);
  }

  // A colour given with colons (38:2::r:g:b, 38:5:n) as one parameter.
  bool sub_colour(std::string_view param) {
    std::vector<int> sub;
    std::size_t start = 0;
    for (;;) {
      std::size_t end = param.find(':', start);
      std::string_view p = param.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
      sub.push_back(p.empty() ? -1 : std::stoi(std::string(p)));
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
    if (sub[0] != 38 && sub[0] != 48) return false;
    Colour& target = sub[0] == 38 ? pen_.foreground : pen_.background;
    // The third part, a colour space, is ignored: "38:2::255:128:0" has six parts and gives
    // 0xFF8000.
    if (sub.size() == 6 && sub[1] == 2) {
      target = {Colour::rgb, static_cast<uint32_t>(sub[3] << 16 | sub[4] << 8 | sub[5])};
    } else if (sub.size() == 3 && sub[1] == 5) {
      target = {Colour::indexed, static_cast<uint32_t>(sub[2])};
    } else {
      return false;
    }
    return true;
  }

  void sgr(const std::string& params) {
    std::vector<int> n;
    std::size_t start = 0;
    for (;;) {
      std::size_t end = params.find(';', start);
      std::string_view p = std::string_view(params).substr(start, end == std::string::npos ? std::string::npos : end - start);
      if (p.find(':') != std::string_view::npos) {
        if (!sub_colour(p)) error("unknown SGR " + std::string(p));
        n.push_back(-2);  // applied already
      } else {
        n.push_back(p.empty() ? -1 : std::stoi(std::string(p)));
      }
      if (end == std::string::npos) break;
      start = end + 1;
    }
    for (std::size_t i = 0; i < n.size(); ++i) {
      if (n[i] == -2) continue;
      // An empty parameter counts as 0, so a bare "m" resets the pen.
      int p = n[i] < 0 ? 0 : n[i];
      if (p == 0) {
        pen_ = {};
      } else if (p == 1 || p == 22) {
        pen_.bold = p == 1;
      } else if (p == 4 || p == 24) {
        pen_.underline = p == 4;
      } else if (p == 5 || p == 25) {
        pen_.blink = p == 5;
      } else if (p == 7 || p == 27) {
        pen_.reverse = p == 7;
      } else if ((p >= 30 && p <= 37) || (p >= 90 && p <= 97)) {
        // Bright colours follow the first eight: 34 gives index 4, 94 gives 12. Bold is held apart
        // and does not change the index.
        pen_.foreground = {Colour::indexed, static_cast<uint32_t>(p >= 90 ? p - 90 + 8 : p - 30)};
      } else if ((p >= 40 && p <= 47) || (p >= 100 && p <= 107)) {
        pen_.background = {Colour::indexed, static_cast<uint32_t>(p >= 100 ? p - 100 + 8 : p - 40)};
      } else if ((p == 38 || p == 48) && i + 4 < n.size() && n[i + 1] == 2) {
        Colour c{Colour::rgb, static_cast<uint32_t>(n[i + 2] << 16 | n[i + 3] << 8 | n[i + 4])};
        (p == 38 ? pen_.foreground : pen_.background) = c;
        // Steps over the colour's own numbers, which would otherwise be read as attributes. A
        // colour cut short fails the length test and ends up as an error.
        i += 4;
      } else if ((p == 38 || p == 48) && i + 2 < n.size() && n[i + 1] == 5) {
        (p == 38 ? pen_.foreground : pen_.background) = {Colour::indexed, static_cast<uint32_t>(n[i + 2])};
        i += 2;
      } else if (p == 39 || p == 49) {
        (p == 39 ? pen_.foreground : pen_.background) = {};
      } else {
        error("unknown SGR " + std::to_string(p));
      }
    }
  }

  int rows_ = 0, columns_ = 0;
  // Row by row: cell (row, column) is at row * columns_ + column.
  std::vector<ModelCell> cells_;
  int row_ = 0, column_ = 0;
  // Both are inclusive and count from 0.
  int top_ = 0, bottom_ = 0;  // the scrolling margins
  std::string last_glyph_ = " ";
  // True just while the cursor stands in the last column; whatever moves the cursor must clear it.
  bool pending_wrap_ = false;
  bool autowrap_ = true, insert_ = false, line_graphics_ = false;
  Rendition pen_;
  bool cursor_visible_ = true;
  int cursor_shape_ = 0;
  bool synchronized_ = false;
  std::vector<std::string> errors_;
};

}  // namespace kt
