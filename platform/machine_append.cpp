// Appending to a record: whole lines in one write, so a reader never sees half of one; a
// file an append failed on is left as it is for the rest of the session, and that is said
// once, at the session's end.

#include <cstring>
#include <string>

#include "host.h"
#include "machine.h"
#include "pc.h"

namespace pc {

namespace {

bool lost(std::string_view list, std::string_view path) {
  for (std::size_t at = 0; at < list.size();) {
    const std::size_t end = list.find('\n', at);
    if (end == std::string_view::npos) break;
    if (list.substr(at, end - at) == path) return true;
    at = end + 1;
  }
  return false;
}

void lose(char* list, std::string_view path) {
  const std::size_t length = strnlen(list, machine::kLostAppendsSize);
  if (length + path.size() + 1 < machine::kLostAppendsSize) {
    path.copy(list + length, path.size());
    list[length + path.size()] = '\n';
    list[length + path.size() + 1] = '\0';
  }
  say_at_end(std::string(program_invocation_short_name) + ": " + printable(path) +
                      " could not be added to (is the disk full?): the rest of this session is not in it\n");
}

}  // namespace

bool append_file(const char* path, std::string_view bytes) {
  char* list = machine::shared().lost_appends;
  if (lost(std::string_view(list, strnlen(list, machine::kLostAppendsSize)), path)) return false;
  if (host().append_file(path, bytes)) return true;
  lose(list, path);
  return false;
}

}  // namespace pc
