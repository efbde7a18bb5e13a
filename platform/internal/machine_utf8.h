#pragma once
// Reading UTF-8 one character at a time, strictly: overlong forms, surrogates and code
// points beyond U+10FFFF are invalid, so no byte string can pass for another character.

#ifndef KELVORA_PLATFORM_INTERNALS
#error "a header of the platform's own: include pc.h, or link platform_internals (tests, bench, fuzz)"
#endif

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pc {

struct Utf8Character {
  enum Status : uint8_t { whole, incomplete, invalid } status = invalid;
  std::size_t length = 1;   // whole: the character's bytes; otherwise 1 (the byte to drop)
  char32_t code_point = 0;  // whole only
};

namespace utf8_detail {

struct Form {
  std::size_t length;  // 0: no character starts with this byte
  uint8_t low, high;   // the second byte's range
};

// After E0, ED, F0 and F4 the second byte's range is narrower: that rules out overlong
// forms, surrogates and code points beyond U+10FFFF.
constexpr Form form_of(uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
  if (lead == 0xE0) return {3, 0xA0, 0xBF};
  if (lead == 0xED) return {3, 0x80, 0x9F};
  if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
  if (lead == 0xF0) return {4, 0x90, 0xBF};
  if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
  if (lead == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

}  // namespace utf8_detail

// The character `bytes` start with (at least one byte). Incomplete: the bytes end in the
// middle of what is so far a valid character.
constexpr Utf8Character read_utf8(std::string_view bytes) {
  const auto lead = static_cast<uint8_t>(bytes[0]);
  if (lead < 0x80) return {Utf8Character::whole, 1, lead};
  const utf8_detail::Form form = utf8_detail::form_of(lead);
  if (form.length == 0) return {};
  char32_t code_point = lead & (0x7F >> form.length);
  for (std::size_t i = 1; i < form.length; ++i) {
    if (i == bytes.size()) return {Utf8Character::incomplete};
    const auto c = static_cast<uint8_t>(bytes[i]);
    if (i == 1 ? c < form.low || c > form.high : (c & 0xC0) != 0x80) return {};
    code_point = code_point << 6 | (c & 0x3F);
  }
  return {Utf8Character::whole, form.length, code_point};
}

}  // namespace pc
