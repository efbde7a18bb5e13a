/*
 * Runs a table of strings through pc::printable: control characters other than the newline, and
 * bytes that are not valid UTF-8, must come out as \x with two hex digits, while well-formed text
 * passes unchanged. Tabs follow the mode given.
 */
#include <gtest/gtest.h>

#include "pc.h"

namespace {

TEST(Printable, ControlsAndBrokenBytesBecomeEscapes) {
  const struct {
    std::string in, out;
    pc::Tabs tabs = pc::Tabs::keep;
  } cases[] = {
      {"plain words\n", "plain words\n"},
      {"tab\there", "tab\there"},
      {"tab\there", "tab\\x09here", pc::Tabs::escape},
      {"\x1b" "c reset", "\\x1bc reset"},
      {"bell\a cr\r nul" + std::string(1, '\0'), "bell\\x07 cr\\x0d nul\\x00"},
      {"del\x7f", "del\\x7f"},
      {"osc \xc2\x9d" "0;title\xc2\x9c", "osc \\xc2\\x9d0;title\\xc2\\x9c"},     // C1 in UTF-8
      {"dcs \x90q\x9c", "dcs \\x90q\\x9c"},                                     // C1 as raw bytes
      {"\xc2\xa0\xd0\x96\xe2\x94\x80\xf0\x9f\x98\x80", "\xc2\xa0\xd0\x96\xe2\x94\x80\xf0\x9f\x98\x80"},
      {"cut \xe2\x94", "cut \\xe2\\x94"},
      {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
      {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
      {"\\x1b stays", "\\x1b stays"},
  };
  for (const auto& c : cases) {
    const std::string shown = pc::printable(c.in, c.tabs);
    EXPECT_EQ(shown, c.out) << c.in;
    // A second pass must change nothing, which is why a backslash is not escaped: \x1b made from
    // an ESC byte would otherwise grow each time.
    EXPECT_EQ(pc::printable(shown, c.tabs), shown) << "escaped twice: " << c.in;
  }
}

}  // namespace
