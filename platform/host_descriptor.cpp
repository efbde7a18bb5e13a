// Owning descriptors and the one loop that writes them.

#include "host_descriptor.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace pc {

// Each descriptor has one owner: assigning closes the one held before and takes the other's
// through release(), which leaves -1 behind. The pipe and socket pair makers touch their two
// owners only once the system call has succeeded.
UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = other.release();
  }
  return *this;
}

int UniqueFd::release() {
  int fd = fd_;
  fd_ = -1;
  return fd;
}

bool UniqueFd::close() {
  if (fd_ < 0) return true;
  // Given up before the call, so that a failed close is not tried again on a number that may by
  // then be another file's.
  int fd = release();
  return ::close(fd) == 0;
}

bool make_pipe(UniqueFd& read_end, UniqueFd& write_end, int flags) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | flags) != 0) return false;
  read_end = UniqueFd(ends[0]);
  write_end = UniqueFd(ends[1]);
  return true;
}

bool make_socket_pair(UniqueFd& one, UniqueFd& other) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return false;
  one = UniqueFd(ends[0]);
  other = UniqueFd(ends[1]);
  return true;
}

bool write_fully(int fd, const char* bytes, std::size_t length) {
  while (length > 0) {
    ssize_t n = write(fd, bytes, length);
    if (n < 0 && errno == EINTR) continue;
    // A full non-blocking descriptor: wait up to 100 ms for room, then try the same bytes again,
    // however often it takes.
    if (n < 0 && errno == EAGAIN) {
      pollfd out{fd, POLLOUT, 0};
      poll(&out, 1, 100);
      continue;
    }
    if (n <= 0) return false;
    bytes += n;
    length -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace pc
