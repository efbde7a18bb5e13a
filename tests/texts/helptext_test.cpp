/*
 * Checks how loadSection finds a keyed section in a help text and cuts it into pages. The table
 * gives for each case a text built in place, the key, the expected number of the last page and the
 * content of one page; a separate test feeds in junk and checks only that the limits hold.
 */
#include "helptext.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstring>
#include <string>

namespace {

using namespace std::string_literals;

std::string lines(int n, int from = 1) {
  std::string s;
  for (int i = from; i < from + n; ++i) s += "line " + std::to_string(i) + "\n";
  return s;
}

// Another section stands in front, so the loader has to pass over it, and the opening line carries
// more than the key.
std::string section(const std::string& key, const std::string& body) { return "other\nx\nother\n" + key + " opening\n" + body + key + "\n"; }

struct PagesCase {
  const char* what;
  std::string file;
  std::string key;
  int lastPage;
  int page;
  std::string text;  // of that page
};

// Test listings name a case by its words, not by its bytes.
void PrintTo(const PagesCase& c, std::ostream* os) { *os << c.what; }

class Sections : public ::testing::TestWithParam<PagesCase> {};

TEST_P(Sections, AreCutIntoPagesOfSevenLines) {
  const PagesCase& c = GetParam();
  HelpPages pages = loadSection(c.file, c.key);
  EXPECT_EQ(pages.lastPage, c.lastPage);
  EXPECT_EQ(std::string(pages.text[c.page]), c.text);
}

// Five characters longer than the 55 that a line keeps.
const std::string k60(60, 'w');

INSTANTIATE_TEST_SUITE_P(
    Cases, Sections,
    ::testing::Values(
        PagesCase{"ten lines: two pages", section("hlpA2", lines(10)), "hlpA2", 1, 1, lines(3, 8)},
        PagesCase{"seven lines: a second, empty page", section("hlpA2", lines(7)), "hlpA2", 1, 1, ""},
        PagesCase{"forty lines: the first 35 on five pages", section("hlpA2", lines(40)), "hlpA2", 4, 4, lines(7, 29)},
        PagesCase{"a long line keeps 55 characters and loses its end", section("hlpA3", k60 + "\nnext\n"), "hlpA3", 0, 0,
                  std::string(55, 'w') + "next\n"},
        PagesCase{"only the first five characters of the key count", section("hlpA5", lines(2)), "hlpA5-and-more", 0, 0,
                  lines(2)},
        PagesCase{"a key not in the file: one empty page", section("hlpA2", lines(3)), "hlpA9", 0, 0, ""},
        PagesCase{"a shorter key matches no line with a line end", "ab\nline\nab\n", "ab", 0, 0, ""},
        PagesCase{"the end of the file ends the section", "00000\nonly\n", "00000", 0, 0, "only\n"},
        PagesCase{"a piece of a long line is tested against the key", "00000\n" + std::string(79, 'p') + "00000\nlost\n",
                  "00000", 0, 0, std::string(55, 'p')},
        PagesCase{"a NUL byte is a blank", "00000\na\0b\n00000\n"s, "00000", 0, 0, "a b\n"}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores: "ten lines: two pages" becomes
      // "ten_lines__two_pages".
      std::string n;
      for (const char* p = info.param.what; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return n;
    });

TEST(Sections, JunkStaysInsideThePages) {
  std::string junk;
  // The product stays below 2^31 (199999 * 7919 is about 1.58 billion), and the bytes run through
  // all values from 0 to 250, NUL and line ends included.
  for (int i = 0; i < 200000; ++i) junk += static_cast<char>(i * 7919 % 251);
  for (const std::string& file : {"00000\n" + junk, "00000\n" + std::string(1 << 20, 'z'), std::string(100000, '\n')}) {
    HelpPages pages = loadSection(file, "00000");
    EXPECT_GE(pages.lastPage, 0);
    EXPECT_LT(pages.lastPage, kHelpPages);
    // Counting one byte beyond the size makes a page without its closing NUL fail the check
    // instead of being read on without end.
    for (const auto& page : pages.text) EXPECT_LE(strnlen(page, kHelpPageSize + 1), static_cast<std::size_t>(kHelpPageSize));
  }
}

}  // namespace
