/*
 * Collects findings in the caller's vector and reads the files of a problem. Checker::read passes
 * each text it could load through textChecks before handing it back, so findings on encoding and
 * tabs stand ahead of those about the file's content. The text helpers here, inQuotes and plural,
 * give the findings of the other checks the same wording.
 */
#include "checker.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "pc.h"
#include "textread.h"
#include "wording.h"

namespace {

constexpr const char* kFromSample = "copy it from the sample (kelvcheck --new DIR makes a folder with every file)";

// Where a file of code page 866 reads as UTF-8 instead: every byte beyond ASCII forms a
// character. Line 0 when it does not.
struct Utf8Reading {
  int line = 0;    // the first line with a character beyond ASCII
  int lacked = 0;  // the first line with one that code page 866 lacks, and the character
  int column = 0;
  pc::Cp866Letter letter;
};

Utf8Reading utf8Reading(const std::vector<std::string_view>& lines) {
  Utf8Reading found;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string_view line = lines[n];
    int column = 1;
    // column counts characters while i counts bytes, so a letter of two bytes moves i by 2 and
    // column by 1.
    for (std::size_t i = 0; i < line.size(); ++column) {
      if (static_cast<unsigned char>(line[i]) < 0x80) {
        ++i;
        continue;
      }
      const pc::Cp866Letter letter = pc::cp866_letter(line.substr(i));
      if (letter.kind == pc::Cp866Letter::invalid) return {};
      if (!found.line) found.line = static_cast<int>(n) + 1;
      // Only the first lacking letter is kept. The whole result is replaced, so found.line has to
      // be carried over.
      if (!found.lacked && letter.kind != pc::Cp866Letter::kept)
        found = {found.line, static_cast<int>(n) + 1, column, letter};
      i += letter.length;
    }
  }
  return found;
}

// What the finding says of the first character the code page lacks: by its code point, since
// a finding is text of code page 866.
std::string lackedWords(const Utf8Reading& utf8) {
  // The ending depends on the letter: no plain form at all, a plain form that is empty and so left
  // out, or the text that takes its place.
  if (!utf8.lacked) return "";
  // Room enough for any code point: the longest, U+10FFFF, takes 8 characters and the closing
  // zero.
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(utf8.letter.code_point));
  const std::string& plain = utf8.letter.cp866;
  return "; the first letter that code page 866 lacks is " + std::string(code) + " at line " + std::to_string(utf8.lacked) +
         ", column " + std::to_string(utf8.column) +
         (utf8.letter.kind != pc::Cp866Letter::plain ? std::string(", which has no plain form")
          : plain.empty()                               ? std::string(", which is left out")
                                                        : ", which is written as " + inQuotes(plain));
}

}  // namespace

// Text of up to 40 characters is quoted whole. From 41 on, the first 40 are followed by dots
// inside the quotes, which keeps a finding short when a line is very long.
std::string inQuotes(std::string_view text) {
  constexpr std::size_t kMost = 40;
  return "\"" + std::string(text.substr(0, kMost)) + (text.size() > kMost ? "...\"" : "\"");
}

// Only 1 takes the singular, so none reads as "0 grades".
std::string plural(long long n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The values fill Finding in the order its members are declared, and column keeps its 0 for the
// line as a whole.
void Checker::add(const std::string& file, int line, std::string what, std::string mend) {
  out_.push_back({file, line, std::move(what), std::move(mend)});
}

bool Checker::clean(const std::string& file) const {
  return std::none_of(out_.begin(), out_.end(), [&](const Finding& f) { return f.file == file; });
}

// An empty result means that a finding has been added, so callers just skip their check.
// name_taken tells a missing file from one that is there but cannot be read.
std::optional<std::string> Checker::read(const char* file, const char* missing) {
  auto read = pc::read_text_file_checked(file);
  if (read.text) {
    textChecks(file, *read.text);
    return std::move(read.text);
  }
  if (!pc::name_taken(file))
    add(file, 0, std::string("the file is missing: ") + missing, kFromSample);
  else
    add(file, 0, "the file cannot be read (" + read.error + "): " + missing,
        "make it a plain text file of at most " + std::to_string(pc::kMaxTextFile >> 20) + " MB that the user may read");
  return std::nullopt;
}

void Checker::textChecks(const char* file, const std::string& text) {
  const auto lines = partsOf(text, '\n');
  // One finding covers the whole file. The problem files are sent through a table, and the others
  // to iconv, which stops at a letter it cannot convert; hence the advice to replace such letters
  // first. The names are compared as string_view so that their text counts and not their
  // addresses.
  if (const Utf8Reading utf8 = utf8Reading(lines); utf8.line)
    add(file, utf8.line,
        "the file is written in UTF-8, but the programs read code page 866: every letter beyond ASCII shows as "
        "two or three wrong signs and makes its line longer" + lackedWords(utf8),
        std::string_view(file) == kAlternativesFile || std::string_view(file) == kCriteriaFile
            ? "write the problem as a table in UTF-8 and make the files from it with kelvcheck --from TABLE DIR, "
              "which writes each letter in code page 866 or in a plain form and names any it cannot (docs/guide.md, "
              "\"A problem from a table\")"
            : std::string(utf8.lacked ? "replace the letters code page 866 lacks, then " : "") + "convert it: iconv -f "
              "UTF-8 -t CP866 " + file + " > " + file + ".866 && mv " + file + ".866 " + file);
  // Every tab gets its own finding, so that each can be found by its column: one at the start of a
  // line is told as column 1.
  for (std::size_t n = 0; n < lines.size(); ++n)
    for (std::size_t at = lines[n].find('\t'); at != std::string_view::npos; at = lines[n].find('\t', at + 1))
      add(file, static_cast<int>(n) + 1,
          "a tab at column " + std::to_string(at + 1) +
              ": the screens jump to the next tab stop (every 8 columns), leaving a gap; on the ranking screen, "
              "where values are written over the description, what stood there shows through the gap",
          "write blanks instead of the tab");
}
