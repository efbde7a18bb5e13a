/*
 * Checks a problem's criteria, alternatives, menu and help files and collects the slips as
 * findings, each with a mend. Checker loads a file, looks over its raw text and gathers the
 * findings; the check functions then parse the text with readers that fill a trace of how the
 * lines were taken, and judge that trace. Criteria come before alternatives, because grades are
 * judged by the criteria count and the shared criteria array. Once a slip shifts the later
 * records, the loop over that file's records stops. findingLines turns a finding into wrapped
 * text.
 */
#include "check.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <cstdio>
#include <optional>
#include <string_view>

#include "cells.h"
#include "menutext.h"
#include "helptext.h"
#include "pc.h"
#include "problem.h"

namespace {

constexpr std::size_t kMenuItemShown = 29;
// The product follows the two constants, but the finding in checkHelp spells out "five pages of
// seven", so changing either constant means rewording that message too.
constexpr int kHelpLinesShown = kHelpPages * kHelpPageLines;

constexpr const char* kAlternativesFile = "kelvalt.dat";
constexpr const char* kCriteriaFile = "kelvattr.dat";
constexpr const char* kMenuFile = "ruslat.dat";
constexpr const char* kHelpFile = "help.dat";
constexpr const char* kFromSample = "copy it from the sample (kelvcheck --new DIR makes a folder with every file)";
// Ends the findings of slips that make later lines be read in the wrong role. The functions that
// append it return true, and their callers then stop going through the records.
constexpr const char* kShifted = "; every later record is read one line off, so mend this first and check again";

bool blank(char c) { return c == ' ' || c == '\t'; }
bool blankOrEnd(char c) { return blank(c) || c == '\n'; }
// An empty line gives false, since it does end a description or a scale, while a line of blanks
// looks the same on the screen but is read as content.
bool blankOnly(std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), blank); }
std::string_view trimmedRight(std::string_view s) {
  while (!s.empty() && blankOrEnd(s.back())) s.remove_suffix(1);
  return s;
}

// A text as a message shows it: quoted, and shortened when long.
std::string inQuotes(std::string_view text) {
  // A text of exactly 40 characters is shown whole; from 41 on, the first 40 are followed by three
  // dots inside the quotes.
  constexpr std::size_t kMost = 40;
  return "\"" + std::string(text.substr(0, kMost)) + (text.size() > kMost ? "...\"" : "\"");
}

std::string plural(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

// The views point into text, which must outlive them. Empty lines are kept, so index n is line n +
// 1, but a final line end adds no line: "a\n\nb\n" gives a, an empty line and b.
std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    // Without a further line end this was the last line. The test is needed because npos + 1 wraps
    // to 0, which would take the same line again without end.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  }
  return lines;
}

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
    // Counts characters, not bytes: the loop header raises it once per character, whether i moved
    // by one byte or by letter.length.
    int column = 1;
    for (std::size_t i = 0; i < line.size(); ++column) {
      if (static_cast<unsigned char>(line[i]) < 0x80) {
        ++i;
        continue;
      }
      const pc::Cp866Letter letter = pc::cp866_letter(line.substr(i));
      if (letter.kind == pc::Cp866Letter::invalid) return {};
      if (!found.line) found.line = static_cast<int>(n) + 1;
      // Only the first lacking letter is noted. found.line is carried over because the whole
      // struct is replaced.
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
  if (!utf8.lacked) return "";
  // "U+", up to eight hexadecimal digits and the closing zero take 11 bytes, so 16 are enough.
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(utf8.letter.code_point));
  const std::string& plain = utf8.letter.cp866;
  return "; the first letter that code page 866 lacks is " + std::string(code) + " at line " + std::to_string(utf8.lacked) +
         ", column " + std::to_string(utf8.column) +
         (utf8.letter.kind != pc::Cp866Letter::plain ? std::string(", which has no plain form")
          : plain.empty()                               ? std::string(", which is left out")
                                                        : ", which is written as " + inQuotes(plain));
}

// Writes into a list owned by the caller, which must outlive this object. Findings stand in the
// order in which the checks ran.
class Checker {
 public:
  explicit Checker(std::vector<Finding>& out) : out_(out) {}

  void add(const std::string& file, int line, std::string what, std::string mend) {
    out_.push_back({file, line, std::move(what), std::move(mend)});
  }
  // True while no finding names this file, those about UTF-8 and tabs included.
  bool clean(const std::string& file) const {
    return std::none_of(out_.begin(), out_.end(), [&](const Finding& f) { return f.file == file; });
  }

  // The file's text, or a finding when it is missing or cannot be read.
  std::optional<std::string> read(const char* file, const char* missing) {
    auto read = pc::read_text_file_checked(file);
    if (read.text) {
      // Runs before the caller parses the text, so these findings come ahead of those about
      // records.
      textChecks(file, *read.text);
      // read.text is a member, so a plain return would copy the string; the move hands it over.
      return std::move(read.text);
    }
    std::error_code error;
    // symlink_status does not follow a link, so a link whose target is gone counts as present and
    // is reported as unreadable, not as missing. The error code keeps the call from throwing.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, error)))
      add(file, 0, std::string("the file is missing: ") + missing, kFromSample);
    else
      add(file, 0, "the file cannot be read (" + read.error + "): " + missing,
          "make it a plain text file of at most " + std::to_string(pc::kMaxTextFile >> 20) + " MB that the user may read");
    return std::nullopt;
  }

 private:
  // UTF-8 gets one finding for the whole file, whereas every tab gets its own, because each has to
  // be replaced in its place.
  void textChecks(const char* file, const std::string& text) {
    const auto lines = linesOf(text);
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
    for (std::size_t n = 0; n < lines.size(); ++n)
      for (std::size_t at = lines[n].find('\t'); at != std::string_view::npos; at = lines[n].find('\t', at + 1))
        add(file, static_cast<int>(n) + 1,
            "a tab at column " + std::to_string(at + 1) +
                ": the screens jump to the next tab stop (every 8 columns), leaving a gap; on the ranking screen, "
                "where values are written over the description, what stood there shows through the gap",
            "write blanks instead of the tab");
  }

  std::vector<Finding>& out_;
};

// ---- The problem files -------------------------------------------------------------------

// The reads of one record.
std::vector<const LineRead*> recordReads(const ReadTrace& trace, int record) {
  // The pointers lead into trace.reads, which must stay alive and unchanged. The order of reading
  // is kept, so front() is the record's first line and back() its last.
  std::vector<const LineRead*> reads;
  for (const auto& read : trace.reads)
    if (read.record == record) reads.push_back(&read);
  return reads;
}

// The index tells repeated fields apart: separator 0 follows the name, separator 1 the grades, and
// descriptionEnd 5 is the line read after five description lines. Null when the record has no such
// read.
const LineRead* fieldRead(const std::vector<const LineRead*>& reads, Field field, int index = 0) {
  for (const LineRead* read : reads)
    if (read->field == field && read->index == index) return read;
  return nullptr;
}

int countOf(const std::vector<const LineRead*>& reads, Field field) {
  return static_cast<int>(std::count_if(reads.begin(), reads.end(), [&](const LineRead* r) { return r->field == field; }));
}

// Tells a record with content from one made only of empty lines or of reads past the end; a line
// of blanks does not count as text.
bool hasText(const std::vector<const LineRead*>& reads) {
  return std::any_of(reads.begin(), reads.end(), [](const LineRead* r) { return !trimmedRight(r->text).empty(); });
}

// Text left unread once a table was full, as a finding.
void checkIgnored(Checker& check, const char* file, const ReadTrace& trace, const std::string& text,
                  const char* records) {
  // ignoredFrom counts from 1, and 0 means nothing was ignored. Blank lines left over do no harm
  // and are passed by; the first line with text gets the finding.
  if (!trace.ignoredFrom) return;
  const auto lines = linesOf(text);
  for (std::size_t n = static_cast<std::size_t>(trace.ignoredFrom) - 1; n < lines.size(); ++n)
    if (!trimmedRight(lines[n]).empty()) {
      check.add(file, static_cast<int>(n) + 1,
                std::string("the programs read at most 10 ") + records + ": from this line on the file is ignored",
                std::string("keep the 10 ") + records + " that matter most");
      return;
    }
}

// Layout slips shared by both files; true when the record shifts everything after it.
bool checkRecordLayout(Checker& check, const char* file, const std::vector<const LineRead*>& reads,
                       const std::string& record, int most) {
  // A cut line is reported, but checking goes on, because the tests below can still find where the
  // extra piece pushed the record out of step.
  for (const LineRead* read : reads)
    if (read->cut) {
      check.add(file, read->line,
                "the line has more than " + std::to_string(most) +
                    " characters: the programs cut it there and read the rest as the next line of " + record,
                "shorten it or break it into two lines");
      break;
    }
  // Comes before the tests on empty lines: a line of blanks meant as the end moves the later
  // fields, and those tests would then report the consequence instead of the cause.
  for (const LineRead* read : reads)
    if ((read->field == Field::description || read->field == Field::scale) && blankOnly(read->text)) {
      check.add(file, read->line,
                "the line holds only blanks, so the programs do not take it for an empty line: it is read as a "
                "line of " + record + kShifted,
                "delete the blanks, so that the line is empty");
      return true;
    }
  // Needs at least one read in the record. If the first one is already the end of the description,
  // no description line came before it; a read past the end only means that the file is over.
  if (const LineRead* first = reads.front(); first->field == Field::descriptionEnd && !first->past) {
    check.add(file, first->line,
              record + " begins with an empty line, so it has no description and its name is read from the wrong "
                       "line" + kShifted,
              "delete the empty line if it is one too many, or write 1 to 5 description lines before it");
    return true;
  }
  // After five description lines the sixth is consumed as the end, whatever it holds. If it holds
  // text, the true empty line comes next and is read as the name.
  if (const LineRead* end = fieldRead(reads, Field::descriptionEnd, 5); end && !end->text.empty()) {
    check.add(file, end->line,
              record + " has more than five description lines: this line is taken for the empty line that ends them "
                       "and is lost" + kShifted,
              "keep at most five description lines");
    return true;
  }
  // With description, empty line, empty line, name, the second empty line is read as the name, and
  // the real name falls one line later.
  if (const LineRead* name = fieldRead(reads, Field::name); name && trimmedRight(name->text).empty()) {
    check.add(file, name->line, "the name of " + record + " is empty: an empty line too many stands before it" + kShifted,
              "delete the extra empty line");
    return true;
  }
  return false;
}

// A grade line as written by a slip: a digit, blank, digit ... layout is the only one read.
bool looksLikeGrades(std::string_view line) {
  line = trimmedRight(line);
  if (line.empty()) return false;
  // Digits stand at even indexes and blanks at odd ones: "3 1 2" passes, "31" and "3,1" do not. A
  // leading blank fails too, as index 0 must be a digit.
  for (std::size_t i = 0; i < line.size(); ++i)
    if (i % 2 == 0 ? !(line[i] >= '0' && line[i] <= '9') : !blank(line[i])) return false;
  return true;
}

// Shows what the programs make of a badly spaced line. With m = 3 and the characters 1, 2 and zero
// it gives "1, 2 and nothing".
std::string gradesAsRead(const Alternative& a, int m) {
  std::string said;
  for (int j = 0; j < m; ++j) {
    const char c = gradeCharacter(a, j);
    said += j == 0 ? "" : j + 1 == m ? " and " : ", ";
    said += c ? std::string(1, c) : std::string("nothing");
  }
  return said;
}

// j counts from 0, the shown number from 1. The name comes from the shared criteria array, so the
// criteria must be read first and j must be a valid index there.
std::string criterionName(int j) {
  return "criterion " + std::to_string(j + 1) + " (" + inQuotes(trimmedRight(criteria[j].name)) + ")";
}

// Goes from the whole line to single grades: empty, badly spaced, wrong count, off the scale. The
// first two return at once, because count and positions mean nothing on such a line.
void checkGrades(Checker& check, const LineRead& read, const Alternative& a, int m, const std::string& record) {
  const std::string_view g = trimmedRight(read.text);
  if (g.empty()) {
    check.add(kAlternativesFile, read.line,
              "the grade line of " + record + " is empty: no criterion counts for it in the choice",
              "write one grade digit per criterion, one blank between two");
    return;
  }
  bool laidOut = true;
  // True for a blank where a grade belongs and for a grade where a blank belongs: "12 3" fails at
  // index 1.
  for (std::size_t i = 0; i < g.size(); ++i)
    if ((i % 2 == 0) == blank(g[i])) laidOut = false;
  if (!laidOut) {
    // Rebuilds the line with one blank between the characters found, so "12 3" is proposed as "1 2
    // 3".
    std::string written;
    for (char c : g)
      if (!blank(c)) written += written.empty() ? std::string(1, c) : std::string(" ") + c;
    check.add(kAlternativesFile, read.line,
              "the grade line " + inQuotes(g) + " of " + record + " is read as " + gradesAsRead(a, m) +
                  ": the programs take every second character as a grade",
              "write one digit per criterion with one blank between two: " + inQuotes(written));
    return;
  }
  // A well spaced, trimmed line has an odd length: "1 2 3" has 5 characters, and (5 + 1) / 2 = 3
  // grades. Used as an index from 0, given is also the first criterion without a grade.
  const int given = static_cast<int>(g.size() + 1) / 2;
  if (given < m)
    check.add(kAlternativesFile, read.line,
              "the grade line of " + record + " has " + plural(given, "grade", "grades") + " for " +
                  plural(m, "criterion", "criteria") + ": " + criterionName(given) +
                  (given + 1 < m ? " and those after it have no grade and count" : " has no grade and counts") +
                  " for neither side",
              "add a grade for every criterion, in the order of kelvattr.dat");
  else if (given > m)
    check.add(kAlternativesFile, read.line,
              "the grade line of " + record + " has " + plural(given, "grade", "grades") + " for " +
                  plural(m, "criterion", "criteria") + ": the programs ignore the grades past the last criterion",
              "remove the extra grades, or add the criteria they are meant for");
  // Stops at the smaller count, because g has no character past given and the problem has no
  // criterion past m.
  for (int j = 0; j < std::min(given, m); ++j) {
    const int values = scaleSize(criteria[j]);
    const char c = g[2 * static_cast<std::size_t>(j)];
    // A criterion without scale values is passed by here, as checkCriterionContent reports it.
    // With 3 values the characters 1 to 3 are accepted; 0 is told as better, 4 or a letter as
    // worse.
    if (values == 0 || (c >= '1' && c < '1' + values)) continue;
    check.add(kAlternativesFile, read.line,
              "the grade " + inQuotes(std::string(1, c)) + " of " + record + " on " + criterionName(j) +
                  " is not on its scale of " + plural(values, "value", "values") +
                  ": the screens show no value for it, and the choice counts it as " +
                  (c < '1' ? "better" : "worse") + " than every real value",
              "use a grade from 1 to " + std::to_string(values));
  }
}

void checkShown(Checker& check, const char* file, const LineRead* read, std::size_t most, const std::string& what,
                const char* rest = "the rest is cut or written over") {
  if (read && read->text.size() > most)
    check.add(file, read->line,
              what + " has " + std::to_string(read->text.size()) + " characters; the windows show " +
                  std::to_string(most) + ", " + rest,
              "shorten it to " + std::to_string(most) + " characters");
}

// The rows the window library's text output takes for the text in a window whose right
// frame lies `width` columns right of its left one, from the first column: the new lines
// it makes at the right frame, at a tab past it and at the line ends.
int rowsTaken(std::string_view text, int width) {
  // Column 1 is the first one inside the frame. Rows are counted when a new line is made, so a
  // last piece without a line end adds none unless it wraps.
  int column = 1, rows = 0;
  for (char c : text)
    text_output(static_cast<uint8_t>(c), column, {1, width, true}, [](uint8_t) {}, [&] {
      column = 1;
      ++rows;
    });
  return rows;
}

// A screen that writes an alternative's description above its name (each line after a
// prefix) and the criterion values from a row below them, over whatever is there.
struct DescriptionScreen {
  const char* name;
  int width;  // of its window, frame to frame
  const char* prefix;
  int valuesRow;              // the window row of the first criterion value...
  int valuesRowPerCriterion;  // ...moved by this for each criterion
  int rowsAfterName;          // kept clear below the name (the grade line and the row before it)
  int fewerCriteria;          // it shows the description only while the problem has fewer criteria
};
// Lies above the largest criteria count, so the test m >= fewerCriteria does not skip a screen
// marked with it.
constexpr int kAlways = kMaxCriteria + 1;
// The order matters: checkDescriptionRows takes its mend from the first screen that overflows, so
// a screen with less room must stand before one with more.
constexpr std::array<DescriptionScreen, 4> kDescriptionScreens{{
    {"ranking", 32, " ", 4, 0, 0, 6},
    {"comparison", 37, "", 7, 0, 0, kAlways},
    {"selection", 43, " ", 7, 0, 0, kAlways},
    {"alternatives view", 73, "", 19, -1, 2, kAlways},
}};

// Rows for the description above the name, and the characters a row of it holds. The
// description starts on row 1 and an empty row parts it from the name.
int roomAbove(const DescriptionScreen& screen, int m) {
  // Values starting on row V leave rows 1 to V - 1, less one for the empty row and one for the
  // name: V - 3. Ranking has 4 - 3 = 1 row; the alternatives view with 5 criteria has 19 - 5 - 3 -
  // 2 = 9.
  return screen.valuesRow + screen.valuesRowPerCriterion * m - 3 - screen.rowsAfterName;
}
// Frames that are width columns apart have width - 1 columns between them; one more is left free,
// and the prefix is taken off. Ranking gives 32 - 2 - 1 = 29, comparison 37 - 2 - 0 = 35.
int rowLength(const DescriptionScreen& screen) { return screen.width - 2 - static_cast<int>(std::strlen(screen.prefix)); }

// Each screen where the description takes more rows than there is room for above the name,
// the tightest first: what comes after it is pushed into the criterion values.
void checkDescriptionRows(Checker& check, const LineRead& first, const Alternative& a, int m,
                          const std::string& record) {
  std::string told, mend;
  for (const DescriptionScreen& screen : kDescriptionScreens) {
    // From six criteria on this passes over the ranking screen, which then shows no description.
    if (m >= screen.fewerCriteria) continue;
    int rows = 0;
    // Unused entries are empty strings. The prefix counts as part of the line and can be what
    // makes it wrap onto another row.
    for (const auto& line : a.description)
      if (line[0] != '\0') rows += rowsTaken(screen.prefix + std::string(line), screen.width);
    const int room = roomAbove(screen, m);
    if (rows <= room) continue;
    const bool limited = screen.fewerCriteria != kAlways;
    // Hides the global criteria array for the rest of the loop body.
    const std::string criteria = std::to_string(screen.fewerCriteria) + " criteria";
    // Set once, by the first screen that overflows, while told goes on collecting the others for
    // the same finding.
    if (mend.empty())
      mend = "keep the description to " + plural(room, "line", "lines") + " of at most " +
             std::to_string(rowLength(screen)) + " characters" +
             (limited ? ", or give the problem " + criteria + " or more" : "");
    told += (told.empty() ? "" : "; ") + std::to_string(rows) + " rows on the " + screen.name + " screen" +
            (limited ? " (it shows descriptions while there are fewer than " + criteria + ")" : "") +
            ", which has room for " + plural(room, "row", "rows") + " of " + std::to_string(rowLength(screen)) +
            " characters above the name" + (screen.rowsAfterName ? " and the grade line" : "");
  }
  if (!told.empty())
    check.add(kAlternativesFile, first.line,
              "the description of " + record + " takes " + told +
                  ": what comes after it runs into the criterion values, which are written over it",
              mend);
}

void checkLostAlternative(Checker& check, const std::vector<const LineRead*>& reads, const std::string& record,
                          int n) {
  const LineRead* name = fieldRead(reads, Field::name);
  // Searches from the back for the last line that really stands in the file. The result is used
  // without a test, which relies on the caller coming here only for a record that has text.
  const LineRead* last = *std::find_if(reads.rbegin(), reads.rend(), [](const LineRead* x) { return !x->past; });
  check.add(kAlternativesFile, last->line,
            "the file ends before the empty line that closes " + record +
                (name && !name->past ? " (" + inQuotes(name->text) + ")" : std::string()) +
                ": the programs leave it out and see " + plural(n, "alternative", "alternatives"),
            "end the file with an empty line after the last grade line");
}

// One letter is not enough: a single wrong character among grades is left to checkGrades, which
// can name it. The cast is needed because isalpha is undefined for negative char values.
bool holdsWords(std::string_view line) {
  return std::count_if(line.begin(), line.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }) > 1;
}

// The slips that read an alternative's lines one off; true when there is one.
bool checkAlternativeLayout(Checker& check, const std::vector<const LineRead*>& reads, const std::string& record) {
  // The tests follow the record from top to bottom and stop at the first slip. Fields are used
  // without a null test, so call this only for a record that counts as complete.
  if (checkRecordLayout(check, kAlternativesFile, reads, record, kAlternativeLineMost)) return true;
  const LineRead* name = fieldRead(reads, Field::name);
  // With the description left out, the lines name, empty, "1 2 3" are read as description, its end
  // and the name, so the grades turn up here.
  if (looksLikeGrades(name->text)) {
    check.add(kAlternativesFile, name->line,
              "the name of " + record + " reads " + inQuotes(name->text) +
                  ", a grade line: its description is missing, so its name was taken for the description" + kShifted,
              "write 1 to 5 description lines and an empty line before the name");
    return true;
  }
  const LineRead* gap = fieldRead(reads, Field::separator);
  // If the empty line is forgotten, the grades stand here and are skipped, and the line after them
  // is taken for the grade line.
  if (!trimmedRight(gap->text).empty()) {
    check.add(kAlternativesFile, gap->line,
              "the line after the name of " + record + " should be empty, but holds " + inQuotes(gap->text) +
                  ": the programs skip it and take the next line for the grade line" + kShifted,
              "put an empty line between the name and the grade line");
    return true;
  }
  const LineRead* grades = fieldRead(reads, Field::grades);
  // A line such as "1,2,3" has the wrong layout but no words; it shifts nothing and is left to
  // checkGrades.
  if (!looksLikeGrades(grades->text) && holdsWords(grades->text)) {
    check.add(kAlternativesFile, grades->line,
              "the line read as the grade line of " + record + " holds text: " + inQuotes(grades->text) + kShifted,
              "lay the alternative out as description, empty line, name, empty line, grades, empty line");
    return true;
  }
  return false;
}

void checkAlternativeContent(Checker& check, const std::vector<const LineRead*>& reads, const Alternative& a, int m,
                             const std::string& record) {
  checkGrades(check, *fieldRead(reads, Field::grades), a, m, record);
  // This line is skipped in any case, so text in it is reported without ending the check of the
  // record.
  if (const LineRead* after = fieldRead(reads, Field::separator, 1); after && !trimmedRight(after->text).empty())
    check.add(kAlternativesFile, after->line,
              "the line after the grade line of " + record + " should be empty, but holds " + inQuotes(after->text) +
                  ": the programs skip it",
              "put an empty line after every grade line");
  for (int i = 0; i < countOf(reads, Field::description); ++i)
    checkShown(check, kAlternativesFile, fieldRead(reads, Field::description, i), kDescriptionShown,
               "a description line of " + record, "the rest runs on into the next row");
  // The layout test has already ruled out a record without a description, so the first read can be
  // dereferenced.
  checkDescriptionRows(check, *fieldRead(reads, Field::description), a, m, record);
  checkShown(check, kAlternativesFile, fieldRead(reads, Field::name), kAlternativeNameShown, "the name of " + record);
}

// The alternatives as the programs count them.
int checkAlternatives(Checker& check, const std::string& text, int m) {
  ReadTrace trace;
  const int n = readAlternativesText(text, &trace);
  bool shifted = false;
  // Runs up to n itself, because the trace also holds the record that the end of the file broke
  // off. The second condition keeps r inside the array when the table is full.
  for (int r = 0; r <= n && r < kMaxAlternatives; ++r) {
    const auto reads = recordReads(trace, r);
    if (reads.empty()) break;
    const std::string record = "alternative " + std::to_string(r + 1);
    if (r == n) {  // it met the end of the file, so it does not count
      if (hasText(reads)) checkLostAlternative(check, reads, record, n);
      break;
    }
    // After a shift the later records hold lines in the wrong roles, and findings on them would
    // mislead.
    if ((shifted = checkAlternativeLayout(check, reads, record))) break;
    checkAlternativeContent(check, reads, alternatives[r], m, record);
  }
  if (!shifted) checkIgnored(check, kAlternativesFile, trace, text, "alternatives");
  // Said only when nothing else was found in the file: a broken-off first alternative also gives n
  // = 0 but already has its own finding.
  if (n == 0 && check.clean(kAlternativesFile))
    check.add(kAlternativesFile, 0, "the file holds no alternative: there is nothing to choose from",
              "write the alternatives as the sample does");
  return n;
}

// The slips that read a criterion's lines one off; true when there is one.
bool checkCriterionLayout(Checker& check, const std::vector<const LineRead*>& reads, const std::string& record) {
  if (checkRecordLayout(check, kCriteriaFile, reads, record, kCriterionLineMost)) return true;
  const LineRead* name = fieldRead(reads, Field::name);
  const LineRead* gap = fieldRead(reads, Field::separator);
  // Blanks or signs alone pass, since skipping them loses nothing. A letter or digit may well be
  // the first scale value, which would be dropped.
  if (std::any_of(gap->text.begin(), gap->text.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); })) {
    check.add(kCriteriaFile, gap->line,
              "the line after the name of " + record + " (" + inQuotes(name->text) + ") holds " + inQuotes(gap->text) +
                  ": the programs skip it, so it is not a scale value" + kShifted,
              "put an empty line between the name and the first scale value");
    return true;
  }
  // Works like the end of the description: after five values the sixth line is consumed as the
  // end, and text in it is lost.
  if (const LineRead* end = fieldRead(reads, Field::scaleEnd, 5); end && !end->text.empty()) {
    check.add(kCriteriaFile, end->line,
              record + " has more than five scale values: this line is taken for the empty line that ends them "
                       "and is lost" + kShifted,
              "keep at most five scale values");
    return true;
  }
  return false;
}

// F2 on the ranking screen shows a criterion whole in a window of 14 rows: what takes more
// scrolls its first rows out of sight.
void checkCriterionRows(Checker& check, const LineRead& first, const Criterion& c, const std::string& record) {
  constexpr int kWidth = 32, kRows = 14;
  std::string text;
  // Stops at an entry that is only a line end, which closes the list, and passes over unused
  // entries. The blank put in front counts toward the width.
  const auto add = [&](const auto& lines) {
    for (const auto& line : lines) {
      if (std::strcmp(line, "\n") == 0) break;
      if (line[0] != '\0') text += " " + std::string(line);
    }
  };
  add(c.description);
  // The first line end makes the empty row before the name. Five description lines, this row, the
  // name and five values take 12 rows if none wraps, so it is wrapping that fills the window.
  text += "\n " + std::string(c.name) + "\n";
  add(c.scale);
  // After 13 line ends the cursor stands on row 14 and nothing has scrolled; each further one
  // pushes a row out. 15 rows taken give 15 - 13 = 2 lost.
  const int lost = rowsTaken(text, kWidth) - (kRows - 1);
  if (lost > 0)
    check.add(kCriteriaFile, first.line,
              record + " takes more rows than the " + std::to_string(kRows) + " of its window on F2 of the ranking "
                       "screen, 31 characters wide: the first " + plural(lost, "row scrolls", "rows scroll") +
                  " out of sight",
              "keep its description and scale lines to at most 29 characters");
}

void checkCriterionContent(Checker& check, const std::vector<const LineRead*>& reads, const Criterion& c,
                           const std::string& record) {
  const LineRead* name = fieldRead(reads, Field::name);
  const int values = scaleSize(c);
  // The finding points one line below the separator, where the first value belongs.
  if (values == 0)
    check.add(kCriteriaFile, fieldRead(reads, Field::separator)->line + 1,
              record + " (" + inQuotes(name->text) + ") has no scale values: no grade on it shows a value",
              "write its scale values, the best first, after the line that follows its name");
  checkShown(check, kCriteriaFile, name, kCriterionNameShown, "the name of " + record);
  for (int i = 0; i < values; ++i)
    checkShown(check, kCriteriaFile, fieldRead(reads, Field::scale, i), kScaleShown, "a scale value of " + record);
  checkCriterionRows(check, *reads.front(), c, record);
}

// An empty line after the last scale value makes one more criterion, all of it past the end.
bool isTrailingEmptyCriterion(const ReadTrace& trace, int r, int m) {
  // r must be above 0 because the caller points at the criterion before. A lone criterion without
  // text goes to the layout test instead.
  return r == m - 1 && r > 0 && !hasText(recordReads(trace, r));
}

// The criteria as the programs read them; the count without an empty last one made by a
// trailing empty line.
int checkCriteria(Checker& check, const std::string& text) {
  ReadTrace trace;
  const int m = readCriteriaText(text, &trace);
  bool shifted = false;
  for (int r = 0; r < m; ++r) {
    const std::string record = "criterion " + std::to_string(r + 1);
    if (isTrailingEmptyCriterion(trace, r, m)) {
      // The line to delete belongs to the criterion before: its last read is the empty line that
      // ended the scale, while the reads of this one lie past the end.
      check.add(kCriteriaFile, recordReads(trace, r - 1).back()->line,
                "an empty line after the last scale value begins one more criterion: the programs count " +
                    plural(m, "criterion", "criteria") + ", the last one without a name or a scale",
                "end the file with the last scale value: delete the empty lines after it");
      // Leaves the empty criterion out, so that alternatives are not blamed for having no grade on
      // it.
      return m - 1;
    }
    const auto reads = recordReads(trace, r);
    if ((shifted = checkCriterionLayout(check, reads, record))) break;
    checkCriterionContent(check, reads, criteria[r], record);
  }
  if (!shifted) checkIgnored(check, kCriteriaFile, trace, text, "criteria");
  if (m == 0)
    check.add(kCriteriaFile, 0, "the file holds no criterion: the alternatives cannot be compared",
              "write the criteria as the sample does");
  // After a shift this is still the count as read, and the alternatives are judged against it.
  return m;
}

// ---- Menu and help texts -----------------------------------------------------------------

struct MenuNeed {
  const char* key;
  const char* menu;
  int items;
};
constexpr std::array<MenuNeed, 4> kMenus{{{"10100", "the menu bar", 3},
                                          {"10200", "the pull-down of bar entry 1", 6},
                                          {"10300", "the pull-down of bar entry 2", 2},
                                          {"10400", "the pull-down of bar entry 3", 2}}};

void checkMenus(Checker& check, const std::string& text) {
  const auto lines = linesOf(text);
  for (const MenuNeed& need : kMenus) {
    std::array<char, kMenuTextSize> menu{};
    int line = 0;
    const std::string entries = plural(need.items, "entry", "entries");
    // On success menu holds the entries and line their line number, counted from 1. Without the
    // key there is nothing to split, so the other tests are passed over.
    if (findMenuText(text, need.key, menu.data(), &line) != kMenuTextFound) {
      check.add(kMenuFile, 0,
                std::string("the key ") + need.key + " is missing: " + need.menu +
                    " gets the text of the menu before it, or none",
                std::string("add a line beginning with ") + need.key + ", and after it a line of " + entries +
                    " separated by commas");
      continue;
    }
    // The length is taken from the raw line, because menu is a buffer of fixed size and may hold
    // less.
    const std::string_view written = lines[static_cast<std::size_t>(line) - 1];
    if (written.size() > kMenuTextMost)
      check.add(kMenuFile, line, "the line has more than " + std::to_string(kMenuTextMost) + " characters: the rest is lost",
                "shorten the entries");
    std::vector<std::string_view> given;
    // An empty entry between two commas counts, but a comma at the very end adds none: "a,,b"
    // gives 3 entries, "a,b," gives 2. The views point into menu.
    for (std::string_view rest = menu.data(); !rest.empty();) {
      const std::size_t comma = rest.find(',');
      given.push_back(rest.substr(0, comma));
      rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
    if (static_cast<int>(given.size()) != need.items)
      check.add(kMenuFile, line,
                need.menu + std::string(" needs ") + entries + " separated by commas, but the line gives " +
                    std::to_string(given.size()) +
                    (given.size() < static_cast<std::size_t>(need.items) ? ": the missing ones cannot be chosen"
                                                                           : ": the extra ones do nothing"),
                "write " + entries + ", as the sample does");
    for (std::string_view entry : given)
      if (entry.size() > kMenuItemShown) {
        check.add(kMenuFile, line, "the entry " + inQuotes(entry) + " is cut to " + std::to_string(kMenuItemShown) + " characters",
                  "shorten it");
        // One overlong entry is enough; later ones in the same menu are not reported.
        break;
      }
  }
}

struct HelpNeed {
  const char* key;
  const char* where;
};
constexpr std::array<HelpNeed, 4> kHelpSections{{{"00000", "the introduction at start"},
                                                 {"hlpA2", "F1 in the best-pair selection"},
                                                 {"hlpA3", "F1 in the disadvantage ranking"},
                                                 {"hlpA5", "F1 in the comparison"}}};

void checkHelp(Checker& check, const std::string& text) {
  for (const HelpNeed& need : kHelpSections) {
    HelpTrace trace;
    // Only the trace is used here. Its line numbers are 0 for what did not occur, which the tests
    // below rely on.
    loadSection(text, need.key, &trace);
    const std::string section = std::string("the section ") + need.key + " (" + need.where + ")";
    if (!trace.opening) {
      check.add(kHelpFile, 0, section + " is missing: its help page is empty",
                std::string("add it: a line beginning with ") + need.key + ", the text, and a line beginning with " +
                    need.key + " again");
      continue;
    }
    // No continue here: an unclosed section is still shown, so its line lengths and line count are
    // checked as well.
    if (!trace.closing)
      check.add(kHelpFile, trace.opening, section + " is not closed: the help shows the lines up to the end of the file",
                std::string("end it with a line beginning with ") + need.key);
    for (int line : trace.runOn)
      check.add(kHelpFile, line,
                "the line has more than " + std::to_string(kHelpLineCut - 1) +
                    " characters: the help window cuts it and runs the next line on after it",
                "break it into lines of at most " + std::to_string(kHelpLineCut - 1) + " characters");
    if (trace.firstDropped)
      check.add(kHelpFile, trace.firstDropped,
                section + " has more than " + std::to_string(kHelpLinesShown) +
                    " lines: the help shows five pages of seven, from this line on nothing is shown",
                "shorten the section to " + std::to_string(kHelpLinesShown) + " lines");
  }
}

}  // namespace

std::vector<Finding> checkProblemTexts(const std::string& criteriaText, const std::string& alternativesText) {
  std::vector<Finding> findings;
  Checker check(findings);
  // The inner call is an argument and so finishes first; the grade checks need both its count and
  // the criteria it read.
  checkAlternatives(check, alternativesText, checkCriteria(check, criteriaText));
  return findings;
}

CheckResult checkProblem() {
  CheckResult result;
  Checker check(result.findings);
  // Stays 0 when the criteria file cannot be read. The alternatives are checked all the same, and
  // their grades then count as surplus.
  int m = 0;
  if (auto text = check.read(kCriteriaFile, "no criteria, so the alternatives cannot be compared")) {
    m = checkCriteria(check, *text);
    // Taken instead of m, which leaves out an empty last criterion made by a trailing empty line.
    result.criteria = criteriaCount;
  }
  if (auto text = check.read(kAlternativesFile, "the suite starts with no alternatives")) {
    result.alternatives = checkAlternatives(check, *text, m);
  }
  if (auto text = check.read(kMenuFile, "the menu bar has no entries")) checkMenus(check, *text);
  if (auto text = check.read(kHelpFile, "the introduction and every help page say \" Can not open Help_File \""))
    checkHelp(check, *text);
  return result;
}

// Builds one text, such as "help.dat 12: what. Mend: mend.", and breaks it at blanks. width must
// be above 2, because each round adds an indent of two and has to take off more than that to come
// to an end.
std::vector<std::string> findingLines(const Finding& finding, std::size_t width) {
  const std::string column = finding.column ? ":" + std::to_string(finding.column) : std::string();
  std::string text = finding.file + (finding.line ? " " + std::to_string(finding.line) + column : std::string()) + ": " +
                     finding.what + ". Mend: " + finding.mend + ".";
  std::vector<std::string> lines;
  while (text.size() > width) {
    // A blank of the indent is no place to cut: a word longer than the line is cut instead.
    const std::size_t indent = lines.empty() ? 0 : 2;
    // A blank at index width itself will do, as the line then has exactly width characters. With
    // width 10, "abc defghij klm" becomes "abc", "  defghij" and "  klm".
    std::size_t cut = text.rfind(' ', width);
    if (cut == std::string::npos || cut <= indent) cut = width;
    lines.push_back(text.substr(0, cut));
    // The blank at the cut is dropped, but in a word cut apart the next character must stay.
    // text[cut] exists, because cut is at most width and the text is longer.
    text.erase(0, text[cut] == ' ' ? cut + 1 : cut);
    text.insert(0, "  ");
  }
  lines.push_back(text);
  return lines;
}
