// Appending to a log: whole lines in one write, so a reader never sees half of one.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "pc.h"
#include "present.h"

namespace pc {

bool append_file(const char* path, std::string_view bytes) {
  // O_NONBLOCK: opening a FIFO put in the file's place must not wait for a reader.
  int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) return false;
  struct stat st;
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  ssize_t n = -1;
  while (ok && (n = write(fd, bytes.data(), bytes.size())) < 0 && errno == EINTR) {
  }
  ok = ok && n == static_cast<ssize_t>(bytes.size());
  return close(fd) == 0 && ok;
}

std::string utf8_of_cp866(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    auto code = static_cast<uint8_t>(c);
    if (code < 32 || code == 127) out += ' ';
    else out += glyph_utf8(code);
  }
  return out;
}

}  // namespace pc
