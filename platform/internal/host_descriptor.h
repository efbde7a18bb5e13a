#pragma once
// Descriptors of the real machine: each closed by the one object that owns it, and
// written in full by one loop.

#ifndef KELVORA_PLATFORM_INTERNALS
#error "a header of the platform's own: include pc.h, or link platform_internals (tests, bench, fuzz)"
#endif

#include <cstddef>
#include <string_view>

namespace pc {

class UniqueFd {
 public:
  constexpr UniqueFd() = default;
  constexpr explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { close(); }

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  // Gives the descriptor up without closing it (it is to outlive this object).
  int release();
  // Closes now; false when close reports an error (a file's last write may fail there).
  bool close();

 private:
  int fd_ = -1;
};

// Makes a pipe of two descriptors closed on exec; false when the system has none to give.
bool make_pipe(UniqueFd& read_end, UniqueFd& write_end, int flags = 0);
// The same as a connected pair of stream sockets, which can be written without SIGPIPE
// (send with MSG_NOSIGNAL) when the other end has gone.
bool make_socket_pair(UniqueFd& one, UniqueFd& other);

// Writes all bytes: through interruptions, short writes, and a non-blocking descriptor that
// is full for now (it waits until the descriptor takes more). False on any other failure.
// Async-signal-safe.
bool write_fully(int fd, const char* bytes, std::size_t length);
inline bool write_fully(int fd, std::string_view bytes) { return write_fully(fd, bytes.data(), bytes.size()); }

}  // namespace pc
