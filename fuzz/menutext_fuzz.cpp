// Fuzz target: any bytes as ruslat.dat, and any key, give a menu text that fits its buffer,
// or none.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "menutext.h"
#include "sandbox.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::makeSandbox();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  fuzzing::Inside inside;
  // The first byte: the length of the key that follows it; the rest is the file.
  const std::size_t keyLength = std::min<std::size_t>(data[0] % 8, size - 1);
  const std::string key(reinterpret_cast<const char*>(data) + 1, keyLength);
  fuzzing::writeFile("ruslat.dat", data + 1 + keyLength, size - 1 - keyLength);
  char text[kMenuTextSize];
  std::memset(text, 'x', sizeof text - 1);
  text[sizeof text - 1] = '\0';
  const int found = readMenuText(key.c_str(), text);
  if (found != kMenuTextFound && found != kMenuTextMissing) std::abort();
  if (strnlen(text, sizeof text) >= sizeof text) std::abort();
  return 0;
}
