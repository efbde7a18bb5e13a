// DOS services: console output, text-mode files and the clock.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <string>

#include "machine.h"

namespace pc {

using namespace machine;

namespace {

constexpr std::size_t kFormatBuffer = 4096;
constexpr std::size_t kMaxTextFile = 4u << 20;

void teletype(uint8_t ch) {
  Regs r;
  r.ah = 0x0E;
  r.al = ch;
  r.bh = shared().bios[kActivePage];
  int10(r);
}

// The console device's view of a character: a tab goes to the next multiple of 8.
void console_char(uint8_t ch) {
  if (ch != '\t') {
    teletype(ch);
    return;
  }
  Regs r;
  r.ah = 0x03;
  r.bh = shared().bios[kActivePage];
  int10(r);
  for (int column = r.dl; column == r.dl || column % 8 != 0; ++column) teletype(' ');
}

int vformat(int handle, const char* format, va_list args) {
  char buffer[kFormatBuffer];
  int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  if (n < 0) return n;
  std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(n), sizeof buffer - 1);
  dos_write(handle, std::string_view(buffer, length));
  return static_cast<int>(length);
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::string directory_of(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Permissions for the new file: the old file's, or what a new file would get.
mode_t permissions_for(const char* path) {
  struct stat st;
  if (lstat(path, &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

void sync_directory(const std::string& dir) {
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

namespace machine {

bool replace_file(const char* path, std::string_view bytes) {
  std::string target = path;
  if (target.empty()) return false;
  auto slash = target.rfind('/');
  std::string temp = directory_of(target) + "/." + target.substr(slash == std::string::npos ? 0 : slash + 1) + ".XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  bool ok = write_all(fd, bytes) && fchmod(fd, permissions_for(path)) == 0 && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  // rename replaces a symbolic link itself, never the file it points to.
  if (ok && rename(temp.c_str(), path) == 0) {
    sync_directory(directory_of(target));
    return true;
  }
  unlink(temp.c_str());
  return false;
}

}  // namespace machine

void dos_putc(char c) { console_char(static_cast<uint8_t>(c)); }

void dos_write(int handle, std::string_view text) {
  for (char c : text) {
    if (c == '\n') teletype('\r');
    console_char(static_cast<uint8_t>(c));
  }
  if (handle == kStderr && !isatty(STDERR_FILENO)) write_all(STDERR_FILENO, text);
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

std::optional<std::string> read_text_file(const char* path) {
  // Not waiting for a writer: a pipe or a device in a file's place is no text file.
  int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return std::nullopt;
  }
  std::string raw;
  char buffer[65536];
  ssize_t n;
  bool failed = false;
  while ((n = read(fd, buffer, sizeof buffer)) != 0) {
    if (n < 0 && errno == EINTR) continue;
    // Too big for a text file of this suite: refused rather than cut, so nothing is lost
    // when it is written back.
    if (n < 0 || raw.size() + static_cast<std::size_t>(n) > kMaxTextFile) {
      failed = true;
      break;
    }
    raw.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  if (failed) return std::nullopt;
  if (!raw.empty() && raw.back() == '\x1A') raw.pop_back();  // DOS end-of-file mark
  std::string text;
  text.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
    text += raw[i];
  }
  return text;
}

bool write_text_file(const char* path, std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  return replace_file(path, bytes);
}

bool file_exists(const char* path) {
  struct stat st;
  return stat(path, &st) == 0;
}

long dos_time_seconds() {
  present();
  // Programs wait for the next second by asking again and again: let such a loop idle.
  static long last = 0;
  long now = static_cast<long>(std::time(nullptr));
  if (now == last) usleep(1000);
  return last = now;
}

void delay_ms(int milliseconds) {
  present();
  if (milliseconds <= 0) return;
  timespec left{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
  // A resize or a continue after a stop shows at once, not when a long pause is over.
  while (nanosleep(&left, &left) != 0 && errno == EINTR) present();
}

}  // namespace pc
