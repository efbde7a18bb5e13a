#pragma once
// Reading the text files as the C library's line and number reads do, over a file held in
// memory, so no input can make a read run past its buffer or a number overflow.

#include <cstdint>
#include <string_view>
#include <vector>

// The parts of a text between separators: its lines for '\n'. A separator at the very end
// begins no further part, so an empty text has none.
std::vector<std::string_view> partsOf(std::string_view text, char separator);
// The first part, taken off the front of the text with its separator: partsOf one at a
// time, for a caller that must not allocate.
std::string_view takePart(std::string_view& text, char separator);

class TextReader {
 public:
  explicit TextReader(std::string_view text) : text_(text) {}

  // Like fgets into a buffer of limit + 1: at most `limit` characters, the line end
  // included, then a NUL. A NUL byte is read as a blank. A read that finds nothing gives
  // the line end alone, so at the end of the file a list ends as at an empty line. Returns
  // the number of characters taken from the file.
  int line(char* out, int limit);
  // True once a read has looked for a character past the end.
  bool atEnd() const { return atEnd_; }
  // The file line (from 1) where the last line read began; a cut line's rest keeps it.
  int lineNumber() const { return lastLine_; }
  // True when unread text remains.
  bool more() const { return pos_ < text_.size(); }
  // Like "%d": skips white space, then an optional sign and digits. False (nothing taken
  // into value) on anything else or on a number outside the 16-bit range.
  bool number(int16_t& value);

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  bool atEnd_ = false;
  int line_ = 1;
  int lastLine_ = 0;
};
