// Fuzz target: any bytes as a decision record are told as a story (or none) and read for
// a choice in progress, without a crash; a story, when there is one, starts with its title.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "report.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view record(reinterpret_cast<const char*>(data), size);
  const std::string story = reportOf(record);
  if (!story.empty() && story.rfind("# The choice", 0) != 0) std::abort();
  lastChoiceState(record);
  return 0;
}
