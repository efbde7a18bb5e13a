// The host of a real run: POSIX descriptors, files and clock; the key script on standard
// input and the children have files of their own (host_parts.h).

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "host.h"
#include "host_descriptor.h"
#include "host_files.h"
#include "host_parts.h"
#include "machine.h"
#include "terminal.h"

namespace pc {

namespace {

namespace fs = std::filesystem;

// Standard error is the terminal the screen is drawn on, so error-stream text is seen there.
bool error_stream_shows_screen() {
  struct stat error, output;
  return isatty(STDERR_FILENO) && isatty(STDOUT_FILENO) && fstat(STDERR_FILENO, &error) == 0 &&
         fstat(STDOUT_FILENO, &output) == 0 && error.st_rdev == output.st_rdev;
}

class PosixHost final : public Host {
 public:
  bool input_is_terminal() override { return isatty(STDIN_FILENO); }
  // The whole process group, as the terminal itself would stop it: the leader's handler
  // gives the terminal back and stops its child with it.
  void suspend_session() override { kill(0, SIGTSTP); }
  bool output_is_terminal() override { return isatty(STDOUT_FILENO); }

  std::size_t read_terminal(std::span<uint8_t> buffer, int timeout_ms) override {
    children_.reap_ended(WNOHANG);
    return terminal::read_input(buffer, timeout_ms);
  }
  void write_terminal(std::string_view bytes) override { terminal::write_all(bytes); }

  void write_error(std::string_view text) override {
    if (!error_stream_shows_screen()) write_fully(STDERR_FILENO, text);
  }

  // What is not a regular file is told from its status before it is opened: opening a
  // device may act on it, and a FIFO would wait for a writer. Too big: refused rather than
  // cut, so that nothing is lost when it is written back.
  FileRead read_file(const char* path, std::size_t limit) override {
    FileRead read;
    struct stat st;
    if (stat(path, &st) != 0) return cannot_open(read);
    if (!S_ISREG(st.st_mode)) return refused(read, st);
    UniqueFd fd = open_regular(path, st);
    if (!fd) return S_ISREG(st.st_mode) ? cannot_open(read) : refused(read, st);  // changed meanwhile
    read.size = static_cast<std::uintmax_t>(st.st_size);
    if (read.size > limit) {
      read.refusal = FileRead::Refusal::too_big;
      return read;
    }
    errno = 0;
    read.bytes = read_rest(fd.get(), static_cast<std::size_t>(st.st_size), limit);
    if (!read.bytes && errno == EFBIG) read.refusal = FileRead::Refusal::too_big, read.size = 0;  // grew past it meanwhile
    else if (!read.bytes) cannot_open(read);
    return read;
  }

  std::optional<std::string> read_file_end(const char* path, std::size_t most) override {
    struct stat st;
    UniqueFd fd = open_regular(path, st);
    if (!fd) return std::nullopt;
    const auto size = static_cast<std::size_t>(st.st_size);
    if (size > most && lseek(fd.get(), static_cast<off_t>(size - most), SEEK_SET) < 0) return std::nullopt;
    auto bytes = read_rest(fd.get(), std::min(size, most), SIZE_MAX);
    if (bytes && bytes->size() > most) bytes->erase(0, bytes->size() - most);  // grown meanwhile
    return bytes;
  }

  bool replace_file(const char* path, std::string_view bytes, Devices devices, Durability durability) override {
    return posix::replace_file(path, bytes, devices, durability);
  }
  void remove_stale_copies(std::span<const char* const> paths) override { posix::remove_stale_copies(paths); }

  bool file_exists(const char* path) override {
    struct stat st;
    return stat(path, &st) == 0;
  }

  bool name_taken(const char* path) override {
    struct stat st;
    return lstat(path, &st) == 0;
  }

  std::optional<std::string> environment_variable(const char* name) override {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return value;
  }

  bool is_folder(const char* path) override {
    std::error_code error;
    return fs::is_directory(path, error);
  }
  std::error_code make_folders(const char* path) override {
    std::error_code error;
    fs::create_directories(path, error);
    return error;
  }
  std::error_code rename_name(const char* from, const char* to) override {
    std::error_code error;
    fs::rename(from, to, error);
    return error;
  }
  std::error_code remove_name(const char* path) override {
    std::error_code error;
    fs::remove(path, error);
    return error;
  }
  std::error_code remove_tree(const char* path) override {
    std::error_code error;
    fs::remove_all(path, error);
    return error;
  }
  std::error_code list_folder(const char* path) override {
    std::error_code error;
    fs::directory_iterator listing(path, error);
    return error;
  }
  std::error_code enter_folder(const char* path) override {
    std::error_code error;
    fs::current_path(path, error);
    return error;
  }

  bool same_file(const char* a, const char* b) override {
    struct stat sa, sb;
    return stat(a, &sa) == 0 && stat(b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  }

  bool append_file(const char* path, std::string_view bytes) override {
    posix::ignore_file_size_signal();  // a full disk is told, not a reason to end
    // O_NONBLOCK: opening a FIFO put in the file's place must not wait for a reader.
    UniqueFd fd(open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644));
    if (!fd) return false;
    struct stat st;
    bool ok = fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode);
    ssize_t n = -1;
    while (ok && (n = write(fd.get(), bytes.data(), bytes.size())) < 0 && errno == EINTR) {
    }
    ok = ok && n == static_cast<ssize_t>(bytes.size());
    // A part written (the disk filled up) is cut off again: the file ends where it did,
    // with a whole line, and the next session's lines do not stick to half of one.
    if (n > 0 && !ok) {
      const off_t end = lseek(fd.get(), 0, SEEK_CUR);
      [[maybe_unused]] const int cut = end >= n ? ftruncate(fd.get(), end - n) : -1;
    }
    return fd.close() && ok;
  }

  long time_seconds() override { return static_cast<long>(std::time(nullptr)); }

  std::chrono::milliseconds steady_time() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
  }

  std::chrono::nanoseconds sleep(std::chrono::nanoseconds duration) override {
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(duration);
    timespec left{static_cast<time_t>(seconds.count()), static_cast<long>((duration - seconds).count())};
    if (nanosleep(&left, &left) == 0 || errno != EINTR) return {};
    return std::chrono::seconds(left.tv_sec) + std::chrono::nanoseconds(left.tv_nsec);
  }

  std::optional<char> read_input_byte() override {
    children_.reap_ended(WNOHANG);
    return input_.read_byte();
  }

  ChildEnd run_child(const std::string& program, const std::string& argument) override {
    return children_.run(program, argument);
  }
  void prepare_child(const std::string& program, const std::string& argument) override {
    children_.prepare(program, argument);
  }
  std::string child_failure() override { return children_.failure(); }


 private:
  void end_process(int code) override {
    posix::input_at_script();
    std::exit(code);
  }


  static FileRead& cannot_open(FileRead& read) {
    read.refusal = FileRead::Refusal::cannot_open;
    read.error = errno;
    return read;
  }

  static FileRead& refused(FileRead& read, const struct stat& st) {
    using enum FileRead::Refusal;
    read.refusal = S_ISDIR(st.st_mode) ? folder : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? device
                   : S_ISFIFO(st.st_mode) ? fifo : other_kind;
    return read;
  }

  // A regular file opened for reading, and its status; not waiting for a writer: a pipe or
  // a device in a file's place is no text file.
  static UniqueFd open_regular(const char* path, struct stat& st) {
    UniqueFd fd(open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd && (fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))) fd.close();
    return fd;
  }

  // The file from its offset to its end, read straight into the text: sized at first as
  // `expected` with a byte to spare, so that the end is seen in the second read, and grown
  // if the file grew meanwhile; nullopt on an error or past `limit` bytes.
  static std::optional<std::string> read_rest(int fd, std::size_t expected, std::size_t limit) {
    std::string bytes(std::min(expected, limit) + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
      if (filled == bytes.size()) {
        if (filled > limit) {
          errno = EFBIG;
          return std::nullopt;
        }
        bytes.resize(std::min(2 * filled, limit) + 1);
      }
      ssize_t n = read(fd, bytes.data() + filled, bytes.size() - filled);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return std::nullopt;
      if (n == 0) break;
      filled += static_cast<std::size_t>(n);
    }
    bytes.resize(filled);
    return bytes;
  }


  posix::Children children_;
  posix::ScriptInput input_;
};

Host* current = nullptr;

}  // namespace

std::string program_directory() {
  char buffer[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  std::string path(buffer, static_cast<std::size_t>(n));
  return path.substr(0, path.rfind('/'));
}

void Host::exit(int code) {
  end_process(code);
  std::abort();  // unreachable: every host's end_process ends or throws
}

Host& host() {
  // Never destroyed: the exit handlers still use it after static objects are gone.
  static Host* posix = new PosixHost;
  return current ? *current : *posix;
}

UsingHost::UsingHost(Host& host) : previous_(current) { current = &host; }

UsingHost::~UsingHost() { current = previous_; }

}  // namespace pc
