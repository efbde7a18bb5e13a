#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "textread.h"

namespace {

struct Read {
  std::string out;
  int taken;
  bool at_end;
  int line;
};

// Reads lines of at most `limit` characters until the text is used up.
std::vector<Read> readAll(std::string_view text, int limit) {
  TextReader in(text);
  std::vector<Read> reads;
  do {
    std::string out(static_cast<std::size_t>(limit) + 2, '#');
    const int taken = in.line(out.data(), limit);
    reads.push_back({out.c_str(), taken, in.atEnd(), in.lineNumber()});
  } while (in.more());
  return reads;
}

TEST(TextReader, LinesAsTheCLibraryReadsThem) {
  const struct {
    const char* name;
    std::string text;
    int limit;
    std::vector<Read> reads;
  } cases[] = {
      {"WholeLines", "ab\ncd\n", 10, {{"ab\n", 3, false, 1}, {"cd\n", 3, false, 2}}},
      {"CutAtTheLimit", "abcdef\n", 4, {{"abcd", 4, false, 1}, {"ef\n", 3, false, 1}}},
      {"LastLineWithoutItsEnd", "ab\ncd", 10, {{"ab\n", 3, false, 1}, {"cd", 2, true, 2}}},
      {"TextEndingAtTheLimit", "abcd", 4, {{"abcd", 4, false, 1}}},
      {"NulIsABlank", std::string("a\0b\n", 4), 10, {{"a b\n", 4, false, 1}}},
      {"NothingLeftGivesTheLineEnd", "", 10, {{"\n", 0, true, 1}}},
  };
  for (const auto& c : cases) {
    const auto reads = readAll(c.text, c.limit);
    ASSERT_EQ(reads.size(), c.reads.size()) << c.name;
    for (std::size_t i = 0; i < reads.size(); ++i) {
      EXPECT_EQ(reads[i].out, c.reads[i].out) << c.name << " read " << i;
      EXPECT_EQ(reads[i].taken, c.reads[i].taken) << c.name << " read " << i;
      EXPECT_EQ(reads[i].at_end, c.reads[i].at_end) << c.name << " read " << i;
      EXPECT_EQ(reads[i].line, c.reads[i].line) << c.name << " read " << i;
    }
  }
}

// The lines' numbers and the menus' entry counts rest on where a part ends: a separator at
// the very end begins none, one between two begins an empty one.
TEST(PartsOf, APartEndsAtEachSeparatorButTheLast) {
  const struct {
    std::string_view text;
    char separator;
    std::vector<std::string_view> parts;
  } cases[] = {
      {"", '\n', {}},
      {"\n", '\n', {""}},
      {"a", '\n', {"a"}},
      {"a\n", '\n', {"a"}},
      {"a\n\nb", '\n', {"a", "", "b"}},
      {"a\n\n", '\n', {"a", ""}},
      {",A,,B,", ',', {"", "A", "", "B"}},
      {"A,B\nC", ',', {"A", "B\nC"}},
  };
  for (const auto& c : cases) EXPECT_EQ(partsOf(c.text, c.separator), c.parts) << c.text;
}

}  // namespace
