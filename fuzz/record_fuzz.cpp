// Fuzz target: any bytes as a decision record are told as a story (or none) and read for
// a choice in progress, without a crash; a story, when there is one, starts with its title,
// and as printed it holds no control character (and no byte that is not UTF-8).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "pc.h"
#include "report.h"
#include "utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view record(reinterpret_cast<const char*>(data), size);
  const std::string story = reportOf(record);
  if (!story.empty() && story.rfind("# The choice", 0) != 0) std::abort();
  std::string_view printed = pc::printable(story);
  while (!printed.empty()) {
    const pc::Utf8Character c = pc::read_utf8(printed);
    const bool control = (c.code_point < 0x20 && c.code_point != '\n' && c.code_point != '\t') ||
                         (c.code_point >= 0x7F && c.code_point <= 0x9F);
    if (c.status != pc::Utf8Character::whole || control) std::abort();
    printed.remove_prefix(c.length);
  }
  lastChoiceState(record);
  return 0;
}
