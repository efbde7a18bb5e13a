// UTF-8 text from today's tools in code page 866: a character the code page lacks is written
// in its plain form where it has one, so that "café" or "m²" need not be refused.

#include <algorithm>
#include <array>
#include <cstdio>

#include "machine_keys.h"
#include "machine_utf8.h"
#include "pc.h"

namespace pc {

namespace {

// The letter each Latin letter with a mark is written as; "." where there is none (or where
// it takes two letters: kTwoLetters).
constexpr char32_t kLatinFirst = 0x00C0;
// A letter's place is its code point less kLatinFirst: é is U+00E9, place 41, and reads "e". A
// letter put in or dropped shifts every one after it, so an entry may only be overwritten in
// place.
constexpr std::string_view kLatin =
    "AAAAAA.CEEEEIIIIDNOOOOO.OUUUUY..aaaaaa.ceeeeiiiidnooooo.ouuuuy.y"
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi..JjKkqLlLlLlL"
    "lLlNnNnNn.NnOoOoOo..RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs"
    "b.................f....I..l.....Oo.............Uu..............."
    ".............AaIiOoUuUuUuUuUu.AaAa....GgKkOoOo..j...Gg..NnAa...."
    "AaAaEeEeIiIiOoOoRrRrUuUuSsTt..Hh......AaEeOoOoOoOoYy.......Cc..."
    "................";
constexpr char32_t kLatinMoreFirst = 0x1E00;
constexpr std::string_view kLatinMore =
    "AaBbBbBbCcDdDdDdDdDdEeEeEeEeEeFfGgHhHhHhHhHhIiIiKkKkKkLlLlLlLlMm"
    "MmMmNnNnNnNnOoOoOoOoPpPpRrRrRrRrSsSsSsSsSsTtTtTtTtUuUuUuUuUuVvVv"
    "WwWwWwWwWwXxXxYyZzZzZzhtwy.s....AaAaAaAaAaAaAaAaAaAaAaAaEeEeEeEe"
    "EeEeEeEeIiIiOoOoOoOoOoOoOoOoOoOoOoOoUuUuUuUuUuUuUuYyYyYyYy......";

// An empty form is still an answer: the character is left out. That differs from having no entry,
// which sends plain_form on to the letter tables.
struct Plain {
  char32_t code_point;
  std::string_view form;
  std::string_view name;  // for a character that shows nothing of itself; else ""
};

// Sorted by code point.
constexpr std::array<Plain, 70> kPlain{{
    {0x0009, " ", "tab"},
    {0x00A0, " ", "no-break space"},
    {0x00A3, "GBP", ""},
    {0x00A9, "(c)", ""},
    {0x00AA, "a", ""},
    {0x00AB, "\"", ""},
    {0x00AD, "", "soft hyphen"},
    {0x00AE, "(R)", ""},
    {0x00B1, "+/-", ""},
    {0x00B2, "2", ""},
    {0x00B3, "3", ""},
    {0x00B4, "'", ""},
    {0x00B9, "1", ""},
    {0x00BA, "o", ""},
    {0x00BB, "\"", ""},
    {0x00BC, "1/4", ""},
    {0x00BD, "1/2", ""},
    {0x00BE, "3/4", ""},
    {0x00C6, "AE", ""},
    {0x00D7, "x", ""},
    {0x00DE, "Th", ""},
    {0x00DF, "ss", ""},
    {0x00E6, "ae", ""},
    {0x00F7, "/", ""},
    {0x00FE, "th", ""},
    {0x0132, "IJ", ""},
    {0x0133, "ij", ""},
    {0x0152, "OE", ""},
    {0x0153, "oe", ""},
    {0x0406, "I", ""},
    {0x0456, "i", ""},
    {0x2000, " ", "en quad"},
    {0x2001, " ", "em quad"},
    {0x2002, " ", "en space"},
    {0x2003, " ", "em space"},
    {0x2004, " ", "three-per-em space"},
    {0x2005, " ", "four-per-em space"},
    {0x2006, " ", "six-per-em space"},
    {0x2007, " ", "figure space"},
    {0x2008, " ", "punctuation space"},
    {0x2009, " ", "thin space"},
    {0x200A, " ", "hair space"},
    {0x200B, "", "zero width space"},
    {0x2010, "-", ""},
    {0x2011, "-", "non-breaking hyphen"},
    {0x2012, "-", ""},
    {0x2013, "-", ""},
    {0x2014, "-", ""},
    {0x2015, "-", ""},
    {0x2018, "'", ""},
    {0x2019, "'", ""},
    {0x201A, "'", ""},
    {0x201B, "'", ""},
    {0x201C, "\"", ""},
    {0x201D, "\"", ""},
    {0x201E, "\"", ""},
    {0x201F, "\"", ""},
    {0x2022, "*", ""},
    {0x2026, "...", ""},
    {0x202F, " ", "narrow no-break space"},
    {0x2032, "'", ""},
    {0x2033, "\"", ""},
    {0x2039, "'", ""},
    {0x203A, "'", ""},
    {0x205F, " ", "medium mathematical space"},
    {0x2060, "", "word joiner"},
    {0x20AC, "EUR", ""},
    {0x2122, "TM", ""},
    {0x2212, "-", ""},
    {0x3000, " ", "ideographic space"},
}};
// plain_entry searches by halves, so an entry out of order could be missed. Two equal neighbours
// would pass this check, and the search would then use the first.
static_assert(std::is_sorted(kPlain.begin(), kPlain.end(),
                             [](const Plain& a, const Plain& b) { return a.code_point < b.code_point; }));

// The search stops at the first entry not below the code point, which need not be the one wanted:
// U+00B5 stops at U+00B9, so equality is tested before the entry is given out.
const Plain* plain_entry(char32_t code_point) {
  auto at = std::lower_bound(kPlain.begin(), kPlain.end(), code_point,
                             [](const Plain& p, char32_t wanted) { return p.code_point < wanted; });
  return at != kPlain.end() && at->code_point == code_point ? &*at : nullptr;
}

// kPlain is asked first, then the two letter tables. An empty optional means no plain form at all,
// while an empty string means the character vanishes, as the soft hyphen does.
std::optional<std::string> plain_form(char32_t code_point) {
  if (const Plain* p = plain_entry(code_point)) return std::string(p->form);
  auto letter = [&](std::string_view table, char32_t first) -> std::optional<std::string> {
    // The range is tested before the table is read, and a "." counts as no letter, so it never
    // reaches the text as a full stop.
    if (code_point < first || code_point - first >= table.size() || table[code_point - first] == '.') return {};
    return std::string(1, table[code_point - first]);
  };
  if (auto l = letter(kLatin, kLatinFirst)) return l;
  return letter(kLatinMore, kLatinMoreFirst);
}

bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// Characters that show nothing, or act on the text around them, are named by code point only.
bool shows_itself(char32_t c) {
  const bool invisible = (c >= 0x2000 && c < 0x2010) || (c >= 0x2028 && c < 0x2030) || (c >= 0x205F && c < 0x2070);
  // A combining mark would join the opening quote that character_words puts before it, and private
  // use characters have no agreed look, so these ranges are refused too.
  return !is_control(c) && !invisible && !(c >= 0x0300 && c < 0x0370) &&
         !(c >= 0xE000 && c < 0xF900) && !(c >= 0xFE00 && c < 0xFE10) && !(c >= 0xFFF0 && c < 0x10000) && c < 0xE0000;
}

// At least four digits, more when needed: the tab gives U+0009, and 0x1F600 gives U+1F600.
std::string code_point_words(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

}  // namespace

// Takes one character from the front of the text; its length goes into the result, except that
// anything but a whole character gives a default result. The tries run from exact to approximate:
// ASCII, the code page's own byte, then the plain form.
Cp866Letter cp866_letter(std::string_view utf8) {
  const Utf8Character c = read_utf8(utf8);
  if (c.status != Utf8Character::whole) return {};
  Cp866Letter letter{Cp866Letter::missing, c.length, c.code_point, {}};
  if (c.code_point < 0x80 && !is_control(c.code_point)) {
    letter.kind = Cp866Letter::kept;
    letter.cp866 = std::string(1, static_cast<char>(c.code_point));
  } else if (uint8_t byte = c.code_point == 0xA0 ? 0 : cp866_byte(c.code_point)) {
    // A zero byte counts as none and falls through to plain_form; that is how U+00A0, forced to
    // zero above, ends as " ".
    letter.kind = Cp866Letter::kept;  // the no-break space is a blank: the programs trim blanks, not it
    letter.cp866 = std::string(1, static_cast<char>(byte));
  } else if (auto form = plain_form(c.code_point)) {
    // The form may be empty here, so the kind, not the text's length, tells a character left out
    // from a missing one.
    letter.kind = Cp866Letter::plain;
    letter.cp866 = *form;
  }
  return letter;
}

// A named character carries its code point whatever with_code_point says: "the tab (U+0009)". An
// ASCII character in quotes never does.
std::string character_words(char32_t code_point, bool with_code_point) {
  if (const Plain* p = plain_entry(code_point); p && !p->name.empty())
    return "the " + std::string(p->name) + " (" + code_point_words(code_point) + ")";
  if (!shows_itself(code_point)) return code_point_words(code_point);
  const char32_t c = code_point;
  std::string text = "\"";
  if (c < 0x80) {
    text += static_cast<char>(c);
    return text + "\"";
  }
  // Encodes UTF-8 by hand, six bits to each following byte: é, U+00E9, becomes C3 A9, and U+20AC
  // becomes E2 82 AC.
  if (c < 0x800) {
    text += static_cast<char>(0xC0 | c >> 6);
  } else {
    if (c < 0x10000) {
      text += static_cast<char>(0xE0 | c >> 12);
    } else {
      // The lead byte needs no mask: shows_itself has refused everything from 0xE0000 up, so the
      // shift leaves at most 3.
      text += static_cast<char>(0xF0 | c >> 18);
      text += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    }
    text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
  }
  text += static_cast<char>(0x80 | (c & 0x3F));
  return text + "\"" + (with_code_point ? " (" + code_point_words(c) + ")" : "");
}

// Meant for a letter of kind plain: a missing one also has empty text and would be described as
// left out. For é the words are: "é" written as e.
std::string plain_form_words(const Cp866Letter& letter) {
  const std::string said = character_words(letter.code_point, false);
  if (letter.cp866.empty()) return said + " left out";
  if (letter.cp866 == " ") return said + " written as a blank";
  return said + " written as " + letter.cp866;
}

}  // namespace pc
