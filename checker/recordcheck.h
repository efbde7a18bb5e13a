#pragma once
// What the checks of the problem's two files share: the reads of one record, and the slips
// and lengths both files can have.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "checker.h"
#include "problem.h"

// Ends a finding of a slip that shifts the reading of every record after it.
constexpr const char* kShifted = "; every later record is read one line off, so mend this first and check again";

// The reads of one record.
std::vector<const LineRead*> recordReads(const ReadTrace& trace, int record);
// The read of a field (its index-th line), or none.
const LineRead* fieldRead(const std::vector<const LineRead*>& reads, Field field, int index = 0);
int countOf(const std::vector<const LineRead*>& reads, Field field);
// True when a line of the record holds more than blanks.
bool hasText(const std::vector<const LineRead*>& reads);

// Text left unread once a table was full, as a finding.
void checkIgnored(Checker& check, const char* file, const ReadTrace& trace, const std::string& text,
                  const char* records);
// Layout slips shared by both files; true when the record shifts everything after it.
bool checkRecordLayout(Checker& check, const char* file, const std::vector<const LineRead*>& reads,
                       const std::string& record, int most);
// A finding when the line read is longer than the windows show.
void checkShown(Checker& check, const char* file, const LineRead* read, std::size_t most, const std::string& what,
                const char* rest = "the rest is cut or written over");

// The rows the window library's text output takes for the text in a window whose right
// frame lies `width` columns right of its left one, from the first column: the new lines
// it makes at the right frame, at a tab past it and at the line ends.
int rowsTaken(std::string_view text, int width);
