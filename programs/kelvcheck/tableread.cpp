/*
 * Turns the bytes of a CSV table into the texts of the two problem files, or into a list of slips
 * that each point at a line and column. libcsv splits the text into cells, and the callbacks note
 * the byte offset of each, so that every later stage can name a place in the file. Reader then
 * takes the header, the rows that describe criteria and, last, the alternatives, since a grade can
 * be understood only once its scale is known. Cell texts are converted to code page 866 on the
 * way, while messages quote the table's own UTF-8. The texts are built only when no slip was
 * found, and are then put through the same check as a problem folder, whose findings are carried
 * back to places in the table.
 */
#include "table.h"

#include <csv.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

#include "pc.h"
#include "problem.h"
#include "problemfolder.h"
#include "wording.h"

namespace {

constexpr std::size_t kCriterionDescriptionShown = kCriterionLineMost;
constexpr int kCriterionDescriptionLines = 5;
constexpr int kMostScaleValues = 5;
// Column 0 is the name and column 1 the description, so criterion j normally stands in column j +
// 2; columns_ holds the mapping.
constexpr int kFirstCriterionColumn = 2;  // after the alternative's name and description
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// ---- Fields and where they lie -------------------------------------------------------------

struct Cell {
  // An offset into this text is not an offset into the file when the cell is quoted; offsetIn
  // converts it.
  std::string text;        // as libcsv gives it: quotes undone, blanks around a bare field gone
  std::size_t at = 0;      // the offset of its first character in the file (its quote, if quoted)
  bool quoted = false;
};

// at is the offset of the first cell, used for slips that concern the whole row.
struct Row {
  std::vector<Cell> cells;
  std::size_t at = 0;
};

// Line and column of an offset, the column counted in characters as an editor shows them.
class Places {
 public:
  // starts_ holds the offset at which each line begins, in rising order, for the binary search in
  // of(). A "\r\n" pair counts once, at its '\n'; a '\r' alone ends a line too.
  explicit Places(std::string_view text) : text_(text) {
    starts_.push_back(0);
    for (std::size_t i = 0; i < text.size(); ++i)
      if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) starts_.push_back(i + 1);
  }
  std::pair<int, int> of(std::size_t offset) const {
    const auto next = std::upper_bound(starts_.begin(), starts_.end(), offset);
    const std::size_t start = *(next - 1);
    int column = 1;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so a two-byte
    // letter takes one column.
    for (std::size_t i = start; i < offset && i < text_.size(); ++i)
      if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) ++column;
    return {static_cast<int>(next - starts_.begin()), column};
  }

 private:
  std::string_view text_;
  std::vector<std::size_t> starts_;
};

// The offset in the file of character `index` of a cell's text: a quoted cell doubles its quotes.
std::size_t offsetIn(std::string_view file, const Cell& cell, std::size_t index) {
  if (!cell.quoted) return cell.at + index;
  // Starts past the opening quote; a quote in the text stands for two in the file. For a cell "5""
  // x" at offset 10, index 2 (the blank) is reached by 11, 12 and then 14.
  std::size_t at = cell.at + 1;
  for (std::size_t i = 0; i < index && at < file.size(); ++i) at += file[at] == '"' ? 2 : 1;
  return at;
}

// libcsv by itself trims tabs as well as blanks around a field. This must skip the same characters
// as Parsing::fieldStart, or the offsets would no longer match the text.
int isBlank(unsigned char c) { return c == ' '; }

// The separator of the first record: the most frequent of comma, semicolon and tab outside quotes.
unsigned char separatorOf(std::string_view text) {
  std::map<char, int> counts;
  bool quoted = false;
  for (char c : text) {
    // A doubled quote flips the state twice and so changes nothing, and line ends or separators
    // inside quotes are passed over.
    if (c == '"') quoted = !quoted;
    else if (!quoted && (c == '\n' || c == '\r')) break;
    else if (!quoted && (c == ',' || c == ';' || c == '\t')) ++counts[c];
  }
  // Comma wins a tie, and is the answer when no separator is found; semicolon wins a tie with tab.
  // "a;b,c;d" has two semicolons against one comma and gives ';'.
  char best = ',';
  for (char c : {';', '\t'})
    if (counts[c] > counts[best]) best = c;
  return static_cast<unsigned char>(best);
}

// The state the libcsv callbacks share with the feeding loop in Reader::parse: the loop moves
// offset, the callbacks read it and collect cells into row and rows.
struct Parsing {
  std::string_view text;
  std::size_t offset = 0;       // of the byte being parsed
  std::size_t fieldFrom = 0;    // where the next field may begin
  std::vector<Row> rows;
  Row row;

  // Blanks before a field are not part of it, nor the empty lines before a row.
  std::size_t fieldStart() const {
    std::size_t at = fieldFrom;
    // Line ends are skipped only before the first cell of a row. That covers empty lines, for
    // which libcsv makes no row, and the '\n' left after the '\r' of a "\r\n" that ended the row
    // before. In a later cell a line end is the end of an empty field and must stay.
    auto skipped = [&](char c) { return c == ' ' || (row.cells.empty() && (c == '\n' || c == '\r')); };
    while (at < text.size() && skipped(text[at])) ++at;
    return at;
  }
};

// Called by libcsv when it meets the separator or line end after a field, so offset is that byte
// and the next field may begin one further on.
void onField(void* data, std::size_t size, void* parsing) {
  auto& p = *static_cast<Parsing*>(parsing);
  Cell cell{data ? std::string(static_cast<const char*>(data), size) : std::string(), p.fieldStart(), false};
  cell.quoted = cell.at < p.text.size() && p.text[cell.at] == '"';
  if (p.row.cells.empty()) p.row.at = cell.at;
  p.row.cells.push_back(std::move(cell));
  p.fieldFrom = p.offset + 1;
}

void onRow(int, void* parsing) {
  auto& p = *static_cast<Parsing*>(parsing);
  p.rows.push_back(std::move(p.row));
  // A moved-from row has no promised content, and fieldStart and onField rely on empty cells to
  // know that a new row begins.
  p.row = {};
  p.fieldFrom = p.offset + 1;
}

class CsvParser {
 public:
  // Strict mode makes csv_parse stop at a misplaced quote instead of taking it as text; the second
  // flag makes csv_fini fail when a quoted field is still open at the end.
  CsvParser() { csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI); }
  ~CsvParser() { csv_free(&parser_); }
  // The parser owns a buffer that csv_free releases, so a copy would release it twice.
  CsvParser(const CsvParser&) = delete;
  CsvParser& operator=(const CsvParser&) = delete;
  csv_parser* get() { return &parser_; }

 private:
  csv_parser parser_{};
};

// ---- The table's slips ---------------------------------------------------------------------

// A text of the table as a message quotes it: shortened when long, at a character's start.
std::string quoted(std::string_view text) {
  constexpr std::size_t kMost = 40;
  if (text.size() <= kMost) return "\"" + std::string(text) + "\"";
  // If byte 40 is inside a character, the cut moves back to where that character begins: a
  // two-byte letter at bytes 39 and 40 is left out whole.
  std::size_t cut = kMost;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return "\"" + std::string(text.substr(0, cut)) + "...\"";
}

std::string lowered(std::string_view text) {
  std::string s(text);
  // The cast matters: tolower is undefined for negative values, which bytes above 127 are where
  // char is signed.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Returns a view into the argument, so the text passed in must outlive the result.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// A criterion with its texts in code page 866. The cell pointers lead into the Reader's rows_,
// which must not change once they are set; a null pointer means that the table gives no such
// value.
struct Criterion866 {
  std::string name;
  std::vector<std::string> description;
  std::array<std::string, kMostScaleValues> scale;
  std::array<const Cell*, kMostScaleValues> scaleCells{};
  // How many values there are without a gap from Scale 1 on; 0 until checkCriteria has run.
  int values = 0;
};

// Holds the texts as they go into the file; grades is one digit a criterion with blanks between,
// such as "1 3 2".
struct Alternative866 {
  std::string name;
  std::vector<std::string> description;
  std::string grades;
};

class Reader {
 public:
  Reader(std::string_view text, std::string file) : text_(text), file_(std::move(file)), places_(text) {}

  // For one call only, as it moves the result out. It goes on after most slips, so that one run
  // tells as many as possible, but returns early when parsing or the header fails, since the rows
  // cannot be understood then.
  TableRead read() {
    if (!parse()) return std::move(result_);
    if (rows_.empty()) {
      slipWhole("the table is empty", "write the criteria and the alternatives as the guide shows (data/flats.csv)");
      return std::move(result_);
    }
    if (!readHeader()) return std::move(result_);
    // Rows of criteria may stand anywhere among the alternatives, so the alternatives are only
    // collected here and read after checkCriteria has counted the values of each scale.
    std::vector<const Row*> alternativeRows;
    for (std::size_t r = 1; r < rows_.size(); ++r)
      if (laidOut(rows_[r]) && !readCriterionRow(rows_[r])) alternativeRows.push_back(&rows_[r]);
    checkCriteria();
    for (const Row* row : alternativeRows) readAlternative(*row);
    // Entry i belongs to alternatives_[i], because readAlternative adds exactly one entry a row,
    // even for a row with slips.
    alternativeRows_ = alternativeRows;
    if (alternatives_.empty())
      slipWhole("the table has no alternative: there is nothing to choose from", "add a row for each alternative");
    if (result_.slips.empty()) writeFiles();
    if (result_.slips.empty()) checkFiles();
    inFileOrder(result_.slips);
    inFileOrder(result_.notes);
    return std::move(result_);
  }

 private:
  // -- Slips at a place

  static void inFileOrder(std::vector<Finding>& findings) {
    std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
      return std::pair(a.line, a.column) < std::pair(b.line, b.column);
    });
  }

  void slipAt(std::size_t offset, std::string what, std::string mend) {
    const auto [line, column] = places_.of(offset);
    result_.slips.push_back({file_, line, std::move(what), std::move(mend), column});
  }
  void slipWhole(std::string what, std::string mend) { result_.slips.push_back({file_, 0, std::move(what), std::move(mend)}); }

  // -- Parsing

  bool isUtf8() {
    for (std::size_t i = 0; i < text_.size();) {
      const pc::Cp866Letter letter = pc::cp866_letter(text_.substr(i));
      if (letter.kind == pc::Cp866Letter::invalid) {
        char byte[8];
        std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(text_[i]));
        slipAt(i, std::string("the file is not UTF-8: the byte ") + byte + " is no character there",
               "save the table as CSV in UTF-8 (the spreadsheet asks for the character set when it saves)");
        return false;
      }
      i += letter.length;
    }
    return true;
  }

  bool parse() {
    if (text_.starts_with(kByteOrderMark)) start_ = kByteOrderMark.size();
    if (!isUtf8()) return false;
    CsvParser parser;
    csv_set_delim(parser.get(), separatorOf(text_.substr(start_)));
    // A first line "sep=;" names the separator, as some spreadsheets write it.
    if (const std::string_view rest = text_.substr(start_);
        rest.starts_with("sep=") && rest.size() > 5 && std::string_view(",;\t").find(rest[4]) != std::string_view::npos &&
        (rest[5] == '\n' || rest[5] == '\r')) {
      csv_set_delim(parser.get(), static_cast<unsigned char>(rest[4]));
      // Steps over the line with its line end: 7 bytes for "sep=;\r\n", 6 for "sep=;\n". Offsets
      // still count from the beginning of the file, so lines and columns stay right.
      start_ += rest[5] == '\r' && rest.size() > 6 && rest[6] == '\n' ? 7 : 6;
    }
    csv_set_space_func(parser.get(), isBlank);
    Parsing p;
    p.text = text_;
    p.fieldFrom = start_;
    // Fields and rows end only at a separator, a quote or a line end: each of those is fed
    // alone, so that p.offset is where an event happens; the text between goes at once.
    const std::string specials = std::string("\"\r\n") + static_cast<char>(csv_get_delim(parser.get()));
    for (p.offset = start_; p.offset < text_.size();) {
      // With none left find_first_of gives npos, and min turns that into the end of the text. For
      // ab,"c" the pieces are ab, the comma, a quote, c and a quote.
      const std::size_t next = std::min(text_.find_first_of(specials, p.offset), text_.size());
      const std::size_t length = next == p.offset ? 1 : next - p.offset;
      if (const std::size_t taken = csv_parse(parser.get(), &text_[p.offset], length, onField, onRow, &p); taken != length) {
        // csv_parse returns how many bytes it took before the bad one, so this is the offset of
        // that byte itself.
        const std::size_t at = p.offset + taken;
        slipAt(at,
               text_[at] == '"' ? "a quote inside a field that is not quoted, or a second one after a quoted field"
                                : "text after the closing quote of a field",
               "put a field with quotes in it in quotes, each quote doubled: \"5\"\" screen\" for 5\" screen");
        return false;
      }
      p.offset += length;
    }
    // Also delivers the last row when the file ends without a line end. On an open quote the field
    // was never delivered, so fieldStart still gives its opening quote.
    if (csv_fini(parser.get(), onField, onRow, &p) != 0) {
      slipAt(p.fieldStart(), "the quote that begins this field is never closed: the rest of the file is in it",
             "close the quote at the end of the field");
      return false;
    }
    // Drops rows of bare separators, such as ",,,", which spreadsheets write for empty lines. Each
    // row kept has at least one cell, which label and laidOut rely on. From here on rows_ does not
    // change, so pointers to its rows and cells stay good.
    for (Row& row : p.rows)
      if (std::any_of(row.cells.begin(), row.cells.end(), [](const Cell& c) { return !c.text.empty(); }))
        rows_.push_back(std::move(row));
    return true;
  }

  // -- Text in code page 866

  // The cell's text in code page 866 as lines, with its slips and notes; nullopt on a slip.
  std::optional<std::vector<std::string>> lines(const Cell& cell) {
    std::vector<std::string> out(1);
    bool fine = true;
    const std::string_view text = cell.text;
    for (std::size_t i = 0; i < text.size();) {
      if (text[i] == '\n' || text[i] == '\r') {
        // "\r\n" is one line break; a '\r' or '\n' alone is one too.
        i += text.compare(i, 2, "\r\n") == 0 ? 2 : 1;
        out.emplace_back();
        continue;
      }
      const pc::Cp866Letter letter = pc::cp866_letter(text.substr(i));
      const std::size_t at = offsetIn(text_, cell, i);
      // A character with a plain form is replaced by it and noted; one without any is a slip and
      // costs the cell its text.
      if (letter.kind == pc::Cp866Letter::plain) {
        const auto [line, column] = places_.of(at);
        result_.notes.push_back({file_, line, pc::plain_form_words(letter), "", column});
      } else if (letter.kind != pc::Cp866Letter::kept) {
        slipAt(at, pc::character_words(letter.code_point, true) + " is not in code page 866, which the programs read",
               "write it in letters the code page has (Latin and Cyrillic letters, digits, signs)");
        fine = false;
      }
      out.back() += letter.cp866;
      i += letter.length;
    }
    while (out.size() > 1 && out.back().empty()) out.pop_back();
    if (!fine) return std::nullopt;
    return out;
  }

  // One line of text that fits `most` characters, or nullopt with a slip.
  std::optional<std::string> oneLine(const Cell* cell, const std::string& what, std::size_t most) {
    auto text = lines(*cell);
    if (!text) return std::nullopt;
    if (text->size() > 1) {
      slipAt(cell->at, what + " takes " + plural(text->size(), "line", "lines") + "; it must be one line",
             "put it on one line");
      return std::nullopt;
    }
    if (fits(*cell, text->front(), what, most)) return text->front();
    return std::nullopt;
  }

  // line is in code page 866, one byte a character, so its size is the number of characters on the
  // screen; it goes back to UTF-8 just for the message.
  bool fits(const Cell& cell, const std::string& line, const std::string& what, std::size_t most) {
    if (line.size() <= most) return true;
    slipAt(cell.at, what + " " + quoted(pc::utf8_of_cp866(line)) + " has " +
                        std::to_string(line.size()) + " characters; the screens show " + std::to_string(most),
           "shorten it to " + std::to_string(most) + " characters");
    return false;
  }

  // Description lines: one to `most` lines of at most `width` characters, none empty.
  std::optional<std::vector<std::string>> description(const Cell* cell, const std::string& whose, int most,
                                                      std::size_t width, std::size_t rowAt) {
    // The place falls back to the row when there is no cell to point at.
    if (!cell || trimmed(cell->text).empty()) {
      slipAt(cell ? cell->at : rowAt, "the description of " + whose + " is empty: the programs need one",
             "write a line or two about it");
      return std::nullopt;
    }
    auto text = lines(*cell);
    if (!text) return std::nullopt;
    if (static_cast<int>(text->size()) > most) {
      slipAt(cell->at,
             "the description of " + whose + " has " + std::to_string(text->size()) + " lines; the screens show " +
                 std::to_string(most),
             "keep it to " + plural(most, "line", "lines"));
      return std::nullopt;
    }
    for (const std::string& line : *text) {
      // An empty line in the middle cannot be kept, since writeFiles uses an empty line to part
      // the description from the name.
      if (trimmed(line).empty()) {
        slipAt(cell->at, "the description of " + whose + " has an empty line: the programs would end it there",
               "remove the empty line");
        return std::nullopt;
      }
      if (!fits(*cell, line, "a description line of " + whose, width)) return std::nullopt;
    }
    return text;
  }

  // -- Rows

  const Cell* cellOf(const Row& row, std::size_t column) const {
    return column < row.cells.size() ? &row.cells[column] : nullptr;
  }

  // The criteria's names; false when the first row is no header.
  bool readHeader() {
    // A label in the first row means that the header is missing. Without it no column has a
    // criterion, so reading ends here.
    const Row& header = rows_.front();
    if (!label(header).empty()) {
      slipAt(header.at, "the first row must name the criteria, but it is a row of " + quoted(trimmed(header.cells[0].text)),
             "begin the table with a row: Alternative, Description, then one criterion name a column");
      return false;
    }
    // Empty cells at the end of the header do not count: "Alternative,Description,Price,," has
    // width 3, and the other rows are measured against that.
    width_ = header.cells.size();
    while (width_ > 0 && trimmed(header.cells[width_ - 1].text).empty()) --width_;
    for (std::size_t c = kFirstCriterionColumn; c < width_; ++c) {
      // The entry is made before the name is checked, so that a criterion with a bad name still
      // has its place and index j means the same in criteria_ and columns_.
      criteria_.emplace_back();
      columns_.push_back(c);
      const Cell& cell = header.cells[c];
      const std::string whose = "criterion " + std::to_string(criteria_.size());
      if (trimmed(cell.text).empty()) {
        slipAt(cell.at, "the name of " + whose + " is empty", "write the criterion's name at the top of its column");
        continue;
      }
      // Equality, not "more than", tells this once and not again for each further column.
      if (criteria_.size() == kMaxCriteria + 1)
        slipAt(cell.at, "the table has more than " + std::to_string(kMaxCriteria) + " criteria",
               "keep the " + std::to_string(kMaxCriteria) + " that matter most");
      if (auto name = oneLine(&cell, "the name of " + whose, kCriterionNameShown)) {
        // Compares with the earlier names only, so a pair is told once, at its second name.
        for (std::size_t other = 0; other + 1 < criteria_.size(); ++other)
          if (lowered(trimmed(criteria_[other].name)) == lowered(trimmed(*name)))
            slipAt(cell.at, "two criteria are named " + quoted(trimmed(cell.text)),
                   "give every criterion a name of its own");
        criteria_.back().name = *name;
      }
    }
    if (criteria_.empty())
      slipAt(header.at, "the first row names no criterion: they begin in the third column",
             "write Alternative, Description, then one criterion name a column");
    return !criteria_.empty();
  }

  // "" for an alternative's row; else the label in its first column, in small letters.
  static std::string label(const Row& row) {
    const std::string first = lowered(trimmed(row.cells[0].text));
    if (first == lowered(kCriterionDescriptionLabel)) return first;
    const std::string scale = lowered(kScaleLabel);
    // "Scale" alone or "Scale model" is the name of an alternative; digits must follow the blank.
    // "Scale 12" is a label, and readCriterionRow then refuses its number.
    if (first.starts_with(scale + " ") && first.size() > scale.size() + 1 &&
        std::all_of(first.begin() + static_cast<long>(scale.size()) + 1, first.end(), ::isdigit))
      return first;
    return "";
  }

  bool laidOut(const Row& row) {
    // Empty cells beyond the header's width are allowed. min keeps the start within a row shorter
    // than the header.
    const auto extra = std::find_if(row.cells.begin() + static_cast<long>(std::min(width_, row.cells.size())),
                                    row.cells.end(), [](const Cell& c) { return !c.text.empty(); });
    if (extra != row.cells.end()) {
      slipAt(extra->at,
             "the row has " + plural(row.cells.size(), "field", "fields") + ", the first row " +
                 std::to_string(width_) + ": this one has no criterion above it",
             "remove it, or name its criterion in the first row");
      return false;
    }
    if (row.cells.size() < width_) {
      const Cell& last = row.cells.back();
      // Points just behind the last field, where the missing separator should be; a quoted field
      // needs one more step over its closing quote.
      slipAt(offsetIn(text_, last, last.text.size()) + (last.quoted ? 1 : 0),
             "the row has " + plural(row.cells.size(), "field", "fields") + ", the first row " + std::to_string(width_),
             "give every row as many fields as the first, empty ones too (two separators side by side)");
      return false;
    }
    // A row that passes has a cell in every criterion's column, since each of these lies below
    // width_.
    return true;
  }

  // False for an alternative's row.
  bool readCriterionRow(const Row& row) {
    const std::string kind = label(row);
    if (kind.empty()) return false;
    // The first row of a label counts. A repeated one, like others refused below, still returns
    // true, or it would be read as an alternative.
    if (!seen_.insert(kind).second) {
      slipAt(row.at, "a second row " + quoted(trimmed(row.cells[0].text)), "keep one row of each");
      return true;
    }
    if (kind == lowered(kCriterionDescriptionLabel)) {
      for (std::size_t j = 0; j < criteria_.size(); ++j)
        if (auto d = description(cellOf(row, columns_[j]), "criterion " + quoted(criterionWords(j)),
                                 kCriterionDescriptionLines, kCriterionDescriptionShown, row.at))
          criteria_[j].description = *d;
      // Never 0 for a row read here, as the header comes before it; checkCriteria takes 0 to mean
      // that there is no such row.
      describedAt_ = row.at;
      return true;
    }
    const int value = std::atoi(kind.c_str() + std::string_view(kScaleLabel).size() + 1);
    // Must come before value - 1 is used as an index into the five scale entries.
    if (value < 1 || value > kMostScaleValues) {
      slipAt(row.at, "a scale has at most " + std::to_string(kMostScaleValues) + " values, and this row is " +
                         quoted(trimmed(row.cells[0].text)),
             "keep the rows Scale 1 (the best) to Scale " + std::to_string(kMostScaleValues));
      return true;
    }
    for (std::size_t j = 0; j < criteria_.size(); ++j) {
      const Cell* cell = cellOf(row, columns_[j]);
      // An empty cell is no slip yet: scales may differ in length, and checkCriteria finds the
      // gaps once all rows are read.
      if (!cell || trimmed(cell->text).empty()) continue;
      if (auto v = oneLine(cell, "scale value " + std::to_string(value) + " of " + quoted(criterionWords(j)), kScaleShown))
        criteria_[j].scale[value - 1] = *v;
      // Set even when the text was refused, so that the value counts as given and is not also
      // reported as a gap.
      criteria_[j].scaleCells[value - 1] = cell;
    }
    return true;
  }

  // Taken from the header cell and not from criteria_[j].name, which is in code page 866 and is
  // empty when the name was refused.
  std::string criterionWords(std::size_t j) const {
    const Cell* cell = cellOf(rows_.front(), columns_[j]);
    return cell ? std::string(trimmed(cell->text)) : std::string();
  }

  void checkCriteria() {
    if (criteria_.empty()) return;
    if (!describedAt_)
      slipAt(rows_.front().at, "the table has no row " + quoted(kCriterionDescriptionLabel) + ": every criterion needs a description",
           std::string("add a row that begins with ") + kCriterionDescriptionLabel + ", a description under each criterion");
    for (std::size_t j = 0; j < criteria_.size(); ++j) {
      Criterion866& c = criteria_[j];
      int values = 0;
      while (values < kMostScaleValues && c.scaleCells[values]) ++values;
      c.values = values;
      const std::string whose = quoted(criterionWords(j));
      // Looks for a value given after the first missing one. With Scale 1, 2 and 4 filled, values
      // is 2 and the gap is at index 3: value 4 is there, but no value 3.
      const auto gap = std::find_if(c.scaleCells.begin() + values, c.scaleCells.end(), [](const Cell* cell) { return cell; });
      if (gap != c.scaleCells.end())
        slipAt((*gap)->at, "criterion " + whose + " has a scale value " + std::to_string(gap - c.scaleCells.begin() + 1) +
                               " but no value " + std::to_string(values + 1),
               "write its values in the rows Scale 1 on, one after another");
      else if (values >= 2)
        checkDistinct(j);
      else
        slipAt(values ? c.scaleCells[0]->at : cellOf(rows_.front(), columns_[j])->at,
               "criterion " + whose + " has " + plural(values, "scale value", "scale values") +
                   "; a scale needs 2 to " + std::to_string(kMostScaleValues),
               "write its values, the best in the row Scale 1");
    }
  }

  // Values are matched in any case, so no two of a scale may read alike.
  void checkDistinct(std::size_t j) {
    const Criterion866& c = criteria_[j];
    for (int v = 1; v < c.values; ++v)
      for (int w = 0; w < v; ++w)
        if (lowered(trimmed(c.scale[v])) == lowered(trimmed(c.scale[w]))) {
          slipAt(c.scaleCells[v]->at,
                 "scale values " + std::to_string(w + 1) + " and " + std::to_string(v + 1) + " of " +
                     quoted(criterionWords(j)) + " read alike: an alternative's value could not tell them apart",
                 "give every value of a scale words of its own");
          // One pair a criterion is enough to tell.
          return;
        }
  }

  // The grade an alternative's cell gives on criterion j (from 1), or 0 with a slip.
  int gradeOf(const Cell* cell, std::size_t j, const std::string& whose, std::size_t rowAt) {
    const Criterion866& c = criteria_[j];
    const std::string criterion = quoted(criterionWords(j));
    const std::string choose = "write one of its values, or its number: 1 (" + pc::utf8_of_cp866(c.scale[0]) +
                               ") to " + std::to_string(c.values) + " (" + pc::utf8_of_cp866(c.scale[c.values - 1]) + ")";
    if (!cell || trimmed(cell->text).empty()) {
      slipAt(cell ? cell->at : rowAt, whose + " has no value on " + criterion, choose);
      return 0;
    }
    const std::string_view given = trimmed(cell->text);
    auto text = lines(*cell);
    if (!text) return 0;
    const std::string words = lowered(trimmed(text->front()));
    // Words go before numbers, so a scale may itself consist of figures: with the values 3, 2, 1 a
    // cell "3" is the first value and gives grade 1, not 3. A cell of several lines matches
    // nothing.
    for (int v = 0; v < c.values && text->size() == 1; ++v)
      if (lowered(trimmed(c.scale[v])) == words) return v + 1;
    if (!given.empty() && std::all_of(given.begin(), given.end(), ::isdigit)) {
      // Three digits or more become 0 without being converted, which the range test then refuses;
      // this also keeps atoi from overflowing.
      const int number = given.size() < 3 ? std::atoi(std::string(given).c_str()) : 0;
      if (number >= 1 && number <= c.values) return number;
      slipAt(cell->at, "the value " + std::string(given) + " is not on the scale of " + criterion + ", which has " +
                           plural(c.values, "value", "values"),
             "write a number from 1 to " + std::to_string(c.values));
      return 0;
    }
    slipAt(cell->at, quoted(given) + " is not on the scale of " + criterion, choose);
    return 0;
  }

  void readAlternative(const Row& row) {
    Alternative866 a;
    // Rows with slips count too, so the number is the alternative's place among the alternative
    // rows.
    const std::size_t number = alternatives_.size() + 1;
    const Cell* name = cellOf(row, 0);
    std::string whose = "alternative " + std::to_string(number);
    if (trimmed(name->text).empty()) {
      slipAt(name->at, "the name of " + whose + " is empty", "write its name in the first column");
    } else if (auto n = oneLine(name, "the name of " + whose, kAlternativeNameShown)) {
      for (const Alternative866& other : alternatives_)
        if (lowered(trimmed(other.name)) == lowered(trimmed(*n)))
          slipAt(name->at, "two alternatives are named " + quoted(trimmed(name->text)),
                 "give every alternative a name of its own");
      a.name = *n;
      // From here on messages call the alternative by its name; until then, or when the name was
      // refused, by its number.
      whose = quoted(trimmed(name->text));
    }
    if (number == kMaxAlternatives + 1)
      slipAt(row.at, "the table has more than " + std::to_string(kMaxAlternatives) + " alternatives",
             "keep the " + std::to_string(kMaxAlternatives) + " that matter most");
    if (auto d = description(cellOf(row, 1), whose, kDescriptionLinesShown, kDescriptionShown, row.at)) a.description = *d;
    for (std::size_t j = 0; j < criteria_.size(); ++j) {
      if (criteria_[j].values < 2) continue;  // told once, at the criterion
      const int grade = gradeOf(cellOf(row, columns_[j]), j, whose, row.at);
      // One digit is enough, as a scale has at most 5 values. A '0' comes only with a slip and so
      // never reaches a file.
      a.grades += std::string(j ? " " : "") + static_cast<char>('0' + grade);
    }
    alternatives_.push_back(std::move(a));
  }

  // -- The files

  // Where each record begins in its file (a line, from 1), and the table's place for it.
  struct Origin {
    int line;
    std::size_t at;
  };

  static int linesIn(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

  void writeFiles() {
    std::string& criteria = result_.criteriaText;
    for (std::size_t j = 0; j < criteria_.size(); ++j) {
      const Criterion866& c = criteria_[j];
      if (j) criteria += '\n';
      criterionOrigins_.push_back({linesIn(criteria) + 1, cellOf(rows_.front(), columns_[j])->at});
      for (const std::string& line : c.description) criteria += line + '\n';
      // The empty lines around the name end the description and begin the scale.
      criteria += "\n" + c.name + "\n\n";
      for (int v = 0; v < c.values; ++v) criteria += c.scale[v] + '\n';
    }
    std::string& alternatives = result_.alternativesText;
    for (std::size_t i = 0; i < alternatives_.size(); ++i) {
      alternativeOrigins_.push_back({linesIn(alternatives) + 1, alternativeRows_[i]->at});
      for (const std::string& line : alternatives_[i].description) alternatives += line + '\n';
      // The same order as for a criterion, with the grades on one line in place of the scale.
      alternatives += "\n" + alternatives_[i].name + "\n\n" + alternatives_[i].grades + "\n\n";
    }
  }

  // What the check finds in the files made is a slip of the table too, told at its
  // record's place there: the alternative's row, the criterion's column.
  void checkFiles() {
    for (Finding& finding : checkProblemTexts(result_.criteriaText, result_.alternativesText)) {
      // Neither list is empty here: read gets this far only with at least one criterion and one
      // alternative.
      const auto& origins = finding.file == kCriteriaFile ? criterionOrigins_ : alternativeOrigins_;
      auto after = std::upper_bound(origins.begin(), origins.end(), finding.line,
                                    [](int line, const Origin& o) { return line < o.line; });
      const std::size_t at = after == origins.begin() ? origins.front().at : (after - 1)->at;
      slipAt(at, std::move(finding.what), std::move(finding.mend));
    }
    // Keeps the promise of TableRead that a table with slips comes with no texts.
    if (!result_.slips.empty()) {
      result_.criteriaText.clear();
      result_.alternativesText.clear();
    }
  }

  std::string_view text_;
  std::string file_;
  Places places_;
  // Where the table proper begins, after a byte order mark and a "sep=" line.
  std::size_t start_ = 0;
  std::vector<Row> rows_;
  // The header's columns up to its last one with a name.
  std::size_t width_ = 0;
  std::vector<std::size_t> columns_;  // criterion j's column
  std::vector<Criterion866> criteria_;
  std::vector<Alternative866> alternatives_;
  std::vector<const Row*> alternativeRows_;
  std::vector<Origin> criterionOrigins_, alternativeOrigins_;
  // The labels met so far, in small letters as label gives them.
  std::set<std::string> seen_;
  std::size_t describedAt_ = 0;
  TableRead result_;
};

}  // namespace

TableRead readTable(std::string_view bytes, const std::string& file) { return Reader(bytes, file).read(); }
