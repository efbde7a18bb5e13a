// Fuzz target: any bytes as a decision record are told as a story (or none) in each of the
// report's formats and read for a choice in progress, without a crash; a story, when there
// is one, starts with its title (the page and the data with theirs), and as written it holds
// no control character (and no byte that is not UTF-8).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "machine_utf8.h"
#include "pc.h"
#include "report.h"

namespace {

void expectText(std::string_view text) {
  while (!text.empty()) {
    const pc::Utf8Character c = pc::read_utf8(text);
    const bool control = (c.code_point < 0x20 && c.code_point != '\n' && c.code_point != '\t') ||
                         (c.code_point >= 0x7F && c.code_point <= 0x9F);
    if (c.status != pc::Utf8Character::whole || control) std::abort();
    text.remove_prefix(c.length);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view record(reinterpret_cast<const char*>(data), size);
  const struct {
    ReportFormat format;
    const char* start;
  } formats[] = {{ReportFormat::markdown, "# The choice"}, {ReportFormat::html, "<!DOCTYPE html>"}, {ReportFormat::json, "{"}};
  bool told = false;
  for (const auto& f : formats) {
    const std::string story = reportOf(record, f.format);
    if (f.format != ReportFormat::markdown && story.empty() != !told) std::abort();  // all or none
    told = !story.empty();
    if (told && story.rfind(f.start, 0) != 0) std::abort();
    expectText(story);
  }
  lastChoiceState(record);
  return 0;
}
