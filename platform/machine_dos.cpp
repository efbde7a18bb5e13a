// DOS services: console output, text-mode files and the clock.

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "host.h"
#include "machine.h"

namespace pc {

using namespace machine;

namespace {

// The size counts the closing zero, so one formatted print shows at most 4095 bytes; vformat cuts
// what is longer.
constexpr std::size_t kFormatBuffer = 4096;

// Goes through the BIOS teletype call (INT 10h, AH=0Eh) on the page the BIOS data area names as
// active, so the text follows a program that switches pages.
void teletype(uint8_t ch) {
  Regs r;
  r.ah = 0x0E;
  r.al = ch;
  r.bh = shared().bios[kActivePage];
  int10(r);
}

// The console device's view of a character: a tab goes to the next multiple of 8.
void console_char(uint8_t ch) {
  // The teletype call does not expand tabs, so only a tab needs the cursor column, which INT 10h
  // AH=03h gives back in DL.
  if (ch != '\t') {
    teletype(ch);
    return;
  }
  Regs r;
  r.ah = 0x03;
  r.bh = shared().bios[kActivePage];
  int10(r);
  // The first test forces at least one blank, so a tab at a tab stop still moves on: from column 5
  // it writes 3 blanks and stops at 8, from column 8 it writes 8 and stops at 16.
  for (int column = r.dl; column == r.dl || column % 8 != 0; ++column) teletype(' ');
}

// Formats once into a fixed buffer and hands the result to dos_write. The value returned is the
// count of bytes kept, before a line feed gains its carriage return, or the negative result of
// vsnprintf, in which case nothing is written.
int vformat(int handle, const char* format, va_list args) {
  char buffer[kFormatBuffer];
  int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  if (n < 0) return n;
  // vsnprintf returns the length the whole text would have had, not what fitted: for 5000 it must
  // be brought down to 4095, or the view would run past the buffer.
  std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(n), sizeof buffer - 1);
  dos_write(handle, std::string_view(buffer, length));
  return static_cast<int>(length);
}

}  // namespace

void dos_putc(char c) { console_char(static_cast<uint8_t>(c)); }

void dos_write(int handle, std::string_view text) {
  for (char c : text) {
    // On the PC a line feed only moves down a row; the carriage return before it brings the cursor
    // to the first column.
    if (c == '\n') teletype('\r');
    console_char(static_cast<uint8_t>(c));
  }
  // What an error says may quote a file or a script: it leaves as text only.
  if (handle == kStderr) host().write_error(printable(text));
}

int dos_printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = vformat(kStdout, format, args);
  va_end(args);
  return n;
}

int dos_eprintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = vformat(kStderr, format, args);
  va_end(args);
  return n;
}

namespace {

// A file's bytes as text: the DOS end-of-file mark goes, CR LF becomes LF.
std::optional<std::string> as_text(std::optional<std::string> raw) {
  // No bytes means the read failed, and that passes through; an empty file stays an empty text.
  if (!raw) return std::nullopt;
  std::string& text = *raw;
  if (!text.empty() && text.back() == '\x1A') text.pop_back();  // DOS end-of-file mark
  // CR LF becomes LF, in place; a CR alone stays.
  std::size_t kept = 0;
  // Each round moves the stretch before the next CR down to the write position, then decides on
  // that CR. For "a\r\nb" it keeps "a", skips the CR and moves "\nb", giving 3 bytes. The write
  // position never passes the read position, but the two stretches may overlap, hence memmove.
  for (std::size_t at = 0; at < text.size();) {
    std::size_t cr = text.find('\r', at);
    if (cr == std::string::npos) cr = text.size();
    std::memmove(text.data() + kept, text.data() + at, cr - at);
    kept += cr - at;
    at = cr;
    if (at < text.size()) {
      // A CR is dropped only when LF follows directly; the size test comes first so that a CR at
      // the very end does not look past the text.
      if (at + 1 == text.size() || text[at + 1] != '\n') text[kept++] = '\r';
      ++at;
    }
  }
  text.resize(kept);
  return raw;
}

// "4 MB", "128 KB", "6.0 MB", "900 bytes".
std::string size_words(std::uintmax_t bytes) {
  constexpr std::uintmax_t kb = 1024, mb = kb * kb;
  char words[48];
  // Exact multiples are written without a fraction: 4194304 gives "4 MB", while one byte over 6 MB
  // gives "6.0 MB", the ".0" showing that the figure is rounded.
  if (bytes >= mb && bytes % mb == 0) std::snprintf(words, sizeof words, "%ju MB", bytes / mb);
  else if (bytes >= mb) std::snprintf(words, sizeof words, "%.1f MB", static_cast<double>(bytes) / mb);
  else if (bytes >= kb && bytes % kb == 0) std::snprintf(words, sizeof words, "%ju KB", bytes / kb);
  else if (bytes >= kb) std::snprintf(words, sizeof words, "%.1f KB", static_cast<double>(bytes) / kb);
  else std::snprintf(words, sizeof words, "%ju bytes", bytes);
  return words;
}

// Turns a refused read into a sentence for the user. The name goes in as it is given, so the
// caller makes it printable first.
std::string refusal_words(const FileRead& read, const std::string& name, std::size_t limit) {
  using enum FileRead::Refusal;
  switch (read.refusal) {
    case none: break;
    case cannot_open: return "cannot read " + name + ": " + std::strerror(read.error);
    case folder: return name + " is a folder, not a file";
    case device: return name + " is a device, not a file";
    case fifo: return name + " is a FIFO, not a file";
    case other_kind: return name + " is not a regular file";
    case too_big:
      // The size is told only when it is known to exceed the limit: "6 MB, over the limit of 4
      // MB"; otherwise the sentence says just "over the limit of 4 MB".
      return name + " is too big: " + (read.size > limit ? size_words(read.size) + ", over" : "over") +
             " the limit of " + size_words(limit);
  }
  return {};
}

}  // namespace

// Gives up the reason for a failure; a caller that must tell the user why uses
// read_text_file_checked.
std::optional<std::string> read_text_file(const char* path) { return as_text(host().read_file(path, kMaxTextFile).bytes); }

// Returns either the text with empty words or no text with the reason. The limit applies to the
// bytes in the file, before as_text shortens them.
TextFileRead read_text_file_checked(const char* path, std::size_t limit) {
  FileRead read = host().read_file(path, limit);
  if (read.bytes) return {as_text(std::move(read.bytes)), {}};
  return {std::nullopt, refusal_words(read, printable(path, Tabs::escape), limit)};
}

// Hands over the bytes without as_text, so CR LF pairs are still in them.
std::optional<std::string> read_file_end(const char* path, std::size_t most) { return host().read_file_end(path, most); }

void remove_stale_copies(std::initializer_list<const char*> paths) { host().remove_stale_copies(paths); }

// The reverse of as_text: each LF gets a CR before it. A CR already in the text is kept as well,
// so "\r\n" is stored as "\r\r\n" and reads back as "\r\n".
bool write_text_file(const char* path, std::string_view text, Durability durability) {
  std::string bytes;
  // Room for one added CR per 16 characters; text with shorter lines only makes the string grow.
  bytes.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  return host().replace_file(path, bytes, Devices::refuse, durability);
}

bool file_exists(const char* path) { return host().file_exists(path); }

bool name_taken(const char* path) { return host().name_taken(path); }

bool same_file(const char* a, const char* b) { return host().same_file(a, b); }

bool is_folder(const char* path) { return host().is_folder(path); }
std::error_code make_folders(const char* path) { return host().make_folders(path); }
std::error_code rename_name(const char* from, const char* to) { return host().rename_name(from, to); }
std::error_code remove_name(const char* path) { return host().remove_name(path); }
std::error_code remove_tree(const char* path) { return host().remove_tree(path); }
std::error_code list_folder(const char* path) { return host().list_folder(path); }
std::error_code enter_folder(const char* path) { return host().enter_folder(path); }

std::optional<std::string> environment_variable(const char* name) { return host().environment_variable(name); }

long calendar_seconds() { return host().time_seconds(); }

// Unlike calendar_seconds, this shows the frame first and may pause, so a program that waits by
// polling the clock still has its screen brought up to date.
long dos_time_seconds() {
  present();
  // Programs wait for the next second by asking again and again: let such a loop idle.
  static long last = 0;
  long now = host().time_seconds();
  // The same second as at the last call is taken as a waiting loop; a millisecond's sleep keeps it
  // from using a whole processor.
  if (now == last) host().sleep(std::chrono::milliseconds(1));
  return last = now;
}

// Shows the frame before pausing, even for zero or a negative time. The host's sleep may return
// early with the time left; the frame is then shown again and the rest is slept, so the pause
// keeps its length.
void delay_ms(int milliseconds) {
  present();
  if (milliseconds <= 0) return;
  // A resize or SIGCONT after a stop shows at once, not when a long pause is over.
  for (auto left = host().sleep(std::chrono::milliseconds(milliseconds)); left.count() > 0; left = host().sleep(left))
    present();
}

}  // namespace pc
