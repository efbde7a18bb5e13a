#include "report.h"

#include <cstdio>

#include "document.h"
#include "pc.h"
#include "record.h"
#include "story.h"

std::string reportOf(std::string_view record, ReportFormat format) {
  const auto story = storyOf(record);
  if (!story) return "";
  switch (format) {
    case ReportFormat::markdown: return markdownOf(documentOf(*story));
    case ReportFormat::html: return htmlOf(*story, documentOf(*story));
    case ReportFormat::json: return jsonOf(*story);
  }
  return "";
}

std::optional<bool> lastChoiceState(std::string_view record) {
  constexpr auto npos = std::string_view::npos;
  // Line by line from the end, looking only at each event's name: the record may be long.
  for (std::size_t end = record.size(); end > 0;) {
    const std::size_t start = record.rfind('\n', end - 1);
    const std::size_t from = start == npos ? 0 : start + 1;
    std::string_view line = record.substr(from, end - from);
    end = start == npos ? 0 : start;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t time = line.find('\t');
    const std::size_t program = time == npos ? npos : line.find('\t', time + 1);
    if (program == npos) continue;  // not an event
    const std::string_view name = line.substr(program + 1, line.find('\t', program + 1) - (program + 1));
    if (name == "session" || name == "winner") return false;
    if (name == "choice") return true;
  }
  return std::nullopt;
}

// What the story shows comes from a file: the writers print it as text only, never as a
// control sequence for the terminal.
int printReport(const std::string& file, ReportFormat format) {
  const auto read = pc::read_text_file_checked(file.c_str(), kMaxRecordFile);
  if (!read.text) {
    std::fprintf(stderr, "kelvora: %s\n", read.error.c_str());
    return 1;
  }
  const std::string story = reportOf(*read.text, format);
  if (story.empty()) {
    std::fprintf(stderr, "kelvora: %s records no choice\n", pc::printable(file).c_str());
    return 1;
  }
  std::fputs(pc::printable(story).c_str(), stdout);  // whatever a writer let through
  return 0;
}
