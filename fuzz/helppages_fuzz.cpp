// Fuzz target: any bytes as help.dat, and any key, load into the viewer's pages without
// running past a page, and the page number stays within the pages.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "helptext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte: the length of the key that follows it; the rest is the file.
  const std::size_t keyLength = std::min<std::size_t>(data[0] % 8, size - 1);
  std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  HelpPages pages = loadSection(bytes.substr(keyLength), bytes.substr(0, keyLength));
  if (pages.lastPage < 0 || pages.lastPage >= kHelpPages) std::abort();
  for (const auto& page : pages.text)
    if (strnlen(page, sizeof page) > kHelpPageSize) std::abort();
  return 0;
}
