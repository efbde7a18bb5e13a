// UTF-8 in code page 866: what is kept, what is written in a plain form, what is refused.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "pc.h"

namespace {

// One character and what the conversion must make of it. The last field is compared only for plain
// and missing rows, so kept rows leave it empty.
struct Letter {
  const char* utf8;
  pc::Cp866Letter::Kind kind;
  const char* cp866;  // what is written
  const char* words;  // a plain letter as listed, a missing one as named
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter of a test;
// without it the struct would be printed as raw bytes. A kept row shows as nothing.
void PrintTo(const Letter& l, std::ostream* os) { *os << l.words; }

class Letters : public ::testing::TestWithParam<Letter> {};

// Each row holds exactly one character, so the conversion has to consume the whole string.
TEST_P(Letters, AreKeptWrittenPlainOrRefused) {
  const Letter& l = GetParam();
  const pc::Cp866Letter letter = pc::cp866_letter(l.utf8);
  EXPECT_EQ(letter.kind, l.kind);
  // The length counts bytes of UTF-8, not characters or bytes written: the row for ½ takes 2 bytes
  // in and gives the 3 characters 1/2.
  EXPECT_EQ(letter.length, std::string(l.utf8).size());
  EXPECT_EQ(letter.cp866, l.cp866);
  if (l.kind == pc::Cp866Letter::plain) {
    EXPECT_EQ(pc::plain_form_words(letter), l.words);
  } else if (l.kind == pc::Cp866Letter::missing) {
    // The wording depends on the code point: U+4E2D is quoted and followed by its number, while
    // U+202E, U+0007 and U+009B give the number alone, so that they never reach the message
    // themselves.
    EXPECT_EQ(pc::character_words(letter.code_point, true), l.words);
  }
}

using enum pc::Cp866Letter::Kind;
// A plain form may be longer than one character, as ss or EUR, or empty, as for the soft hyphen.
// An empty result therefore does not mean missing; only the kind tells the two apart.
INSTANTIATE_TEST_SUITE_P(
    CodePage, Letters,
    ::testing::Values(Letter{"a", kept, "a", ""}, Letter{"\xD0\x96", kept, "\x86", ""},          // Ж
                      Letter{"\xD1\x91", kept, "\xF1", ""}, Letter{"\xE2\x84\x96", kept, "\xFC", ""},  // ё, №
                      Letter{"\xC3\xA9", plain, "e", "\"\xC3\xA9\" written as e"},                   // é
                      Letter{"\xC3\x85", plain, "A", "\"\xC3\x85\" written as A"},                   // Å
                      Letter{"\xC5\x82", plain, "l", "\"\xC5\x82\" written as l"},                   // ł
                      Letter{"\xE1\xBB\x87", plain, "e", "\"\xE1\xBB\x87\" written as e"},           // ệ
                      Letter{"\xC3\x9F", plain, "ss", "\"\xC3\x9F\" written as ss"},                 // ß
                      Letter{"\xC2\xB2", plain, "2", "\"\xC2\xB2\" written as 2"},                   // ²
                      Letter{"\xC2\xB3", plain, "3", "\"\xC2\xB3\" written as 3"},                   // ³
                      Letter{"\xC2\xBD", plain, "1/2", "\"\xC2\xBD\" written as 1/2"},               // ½
                      Letter{"\xE2\x80\x9C", plain, "\"", "\"\xE2\x80\x9C\" written as \""},         // “
                      Letter{"\xE2\x80\x99", plain, "'", "\"\xE2\x80\x99\" written as '"},           // ’
                      Letter{"\xE2\x80\x93", plain, "-", "\"\xE2\x80\x93\" written as -"},           // –
                      Letter{"\xE2\x80\x94", plain, "-", "\"\xE2\x80\x94\" written as -"},           // —
                      Letter{"\xE2\x80\xA6", plain, "...", "\"\xE2\x80\xA6\" written as ..."},       // …
                      Letter{"\xE2\x82\xAC", plain, "EUR", "\"\xE2\x82\xAC\" written as EUR"},       // €
                      Letter{"\xC2\xA0", plain, " ", "the no-break space (U+00A0) written as a blank"},
                      Letter{"\xE2\x80\xAF", plain, " ", "the narrow no-break space (U+202F) written as a blank"},
                      Letter{"\t", plain, " ", "the tab (U+0009) written as a blank"},
                      Letter{"\xC2\xAD", plain, "", "the soft hyphen (U+00AD) left out"},
                      Letter{"\xF0\x9F\x98\x80", missing, "", "\"\xF0\x9F\x98\x80\" (U+1F600)"},     // an emoji
                      Letter{"\xE4\xB8\xAD", missing, "", "\"\xE4\xB8\xAD\" (U+4E2D)"},              // 中
                      Letter{"\xE2\x80\xAE", missing, "", "U+202E"},  // turns the text around: not shown
                      Letter{"\x07", missing, "", "U+0007"}, Letter{"\xC2\x9B", missing, "", "U+009B"}));

// One sample for each way to break the encoding: a lead byte cut short, an overlong slash, the
// surrogate U+D800, a byte UTF-8 never uses, and a continuation byte without its lead.
TEST(CodePage, BytesThatAreNoUtf8AreInvalid) {
  for (std::string bytes : {"\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xFF", "\x80"})
    EXPECT_EQ(pc::cp866_letter(bytes).kind, pc::Cp866Letter::invalid) << bytes;
}

}  // namespace
