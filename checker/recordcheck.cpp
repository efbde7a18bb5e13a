#include "recordcheck.h"

#include <algorithm>

#include "textflow.h"
#include "textread.h"
#include "wording.h"

std::vector<const LineRead*> recordReads(const ReadTrace& trace, int record) {
  std::vector<const LineRead*> reads;
  for (const auto& read : trace.reads)
    if (read.record == record) reads.push_back(&read);
  return reads;
}

const LineRead* fieldRead(const std::vector<const LineRead*>& reads, Field field, int index) {
  for (const LineRead* read : reads)
    if (read->field == field && read->index == index) return read;
  return nullptr;
}

int countOf(const std::vector<const LineRead*>& reads, Field field) {
  return static_cast<int>(std::count_if(reads.begin(), reads.end(), [&](const LineRead* r) { return r->field == field; }));
}

bool hasText(const std::vector<const LineRead*>& reads) {
  return std::any_of(reads.begin(), reads.end(), [](const LineRead* r) { return !trimmedRight(r->text).empty(); });
}

void checkIgnored(Checker& check, const char* file, const ReadTrace& trace, const std::string& text,
                  const char* records) {
  if (!trace.ignoredFrom) return;
  const auto lines = partsOf(text, '\n');
  for (std::size_t n = static_cast<std::size_t>(trace.ignoredFrom) - 1; n < lines.size(); ++n)
    if (!trimmedRight(lines[n]).empty()) {
      check.add(file, static_cast<int>(n) + 1,
                std::string("the programs read at most 10 ") + records + ": from this line on the file is ignored",
                std::string("keep the 10 ") + records + " that matter most");
      return;
    }
}

bool checkRecordLayout(Checker& check, const char* file, const std::vector<const LineRead*>& reads,
                       const std::string& record, int most) {
  for (const LineRead* read : reads)
    if (read->cut) {
      check.add(file, read->line,
                "the line has more than " + std::to_string(most) +
                    " characters: the programs cut it there and read the rest as the next line of " + record,
                "shorten it or break it into two lines");
      break;
    }
  for (const LineRead* read : reads)
    if ((read->field == Field::description || read->field == Field::scale) && blankOnly(read->text)) {
      check.add(file, read->line,
                "the line holds only blanks, so the programs do not take it for an empty line: it is read as a "
                "line of " + record + kShifted,
                "delete the blanks, so that the line is empty");
      return true;
    }
  if (const LineRead* first = reads.front(); first->field == Field::descriptionEnd && !first->past) {
    check.add(file, first->line,
              record + " begins with an empty line, so it has no description and its name is read from the wrong "
                       "line" + kShifted,
              "delete the empty line if it is one too many, or write 1 to 5 description lines before it");
    return true;
  }
  if (const LineRead* end = fieldRead(reads, Field::descriptionEnd, 5); end && !end->text.empty()) {
    check.add(file, end->line,
              record + " has more than five description lines: this line is taken for the empty line that ends them "
                       "and is lost" + kShifted,
              "keep at most five description lines");
    return true;
  }
  if (const LineRead* name = fieldRead(reads, Field::name); name && trimmedRight(name->text).empty()) {
    check.add(file, name->line, "the name of " + record + " is empty: an empty line too many stands before it" + kShifted,
              "delete the extra empty line");
    return true;
  }
  return false;
}

void checkShown(Checker& check, const char* file, const LineRead* read, std::size_t most, const std::string& what,
                const char* rest) {
  if (read && read->text.size() > most)
    check.add(file, read->line,
              what + " has " + std::to_string(read->text.size()) + " characters; the windows show " +
                  std::to_string(most) + ", " + rest,
              "shorten it to " + std::to_string(most) + " characters");
}

int rowsTaken(std::string_view text, int width) {
  int column = 1, rows = 0;
  const auto newLine = [&] {
    column = 1;
    ++rows;
  };
  // Counting shows no glyph and rings no bell.
  for (char c : text) text_output(static_cast<uint8_t>(c), column, {1, width, true}, [](uint8_t) {}, newLine, [] {});
  return rows;
}
