#pragma once
// Key scripts as written: tokens separated by blanks, "quoted texts" with backslash
// escapes, # comments to the end of the line; read from any byte source.

#ifndef KELVORA_PLATFORM_INTERNALS
#error "a header of the platform's own: include pc.h, or link platform_internals (tests, bench, fuzz)"
#endif

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace pc {

// What is wrong with a script, said for its writer.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The next byte, or nullopt at the end.
using ByteSource = std::function<std::optional<char>()>;

class ScriptReader {
 public:
  // A token longer than this is an error, not a key for every byte.
  static constexpr std::size_t kMaxToken = 2048;

  explicit ScriptReader(ByteSource source) : source_(std::move(source)) {}

  // The next token as written (a quoted text with its quotes), or nullopt at the end.
  // Throws ScriptError for a text not closed or a token too long.
  std::optional<std::string> next_token();
  // A directive's argument; a quoted one loses its quotes and escapes. Throws ScriptError
  // when the script ends first.
  std::string argument_of(const std::string& directive);
  // The line (from 1) the last token read began on.
  int line() const { return token_line_; }

 private:
  std::optional<char> next_byte();
  void skip_comment();

  ByteSource source_;
  int line_ends_ = 0;  // read so far
  int token_line_ = 0;
};

}  // namespace pc
