#include "recordread.h"

#include <algorithm>
#include <cstdlib>

#include "textread.h"

std::string RecordEvent::operator[](std::string_view key) const {
  auto it = fields.find(key);
  return it == fields.end() ? std::string() : it->second;
}

std::vector<RecordEvent> recordEvents(std::string_view record) {
  std::vector<RecordEvent> events;
  for (std::string_view line : partsOf(record, '\n')) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const auto parts = partsOf(line, '\t');
    if (parts.size() < 3) continue;
    RecordEvent event{std::string(parts[1]), std::string(parts[2]), {}};
    for (std::size_t i = 3; i < parts.size(); ++i) {
      const auto equals = parts[i].find('=');
      if (equals != std::string_view::npos)
        event.fields.emplace(std::string(parts[i].substr(0, equals)), std::string(parts[i].substr(equals + 1)));
    }
    events.push_back(std::move(event));
  }
  return events;
}

std::vector<RecordEvent> lastChoiceEvents(const std::vector<RecordEvent>& events) {
  auto start = std::find_if(events.rbegin(), events.rend(),
                            [](const RecordEvent& e) { return e.name == "choice" && e["start"] == "new"; });
  // A take-back voids the events before it, back to the choice's start at most.
  std::vector<RecordEvent> kept;
  for (auto e = start == events.rend() ? events.begin() : std::prev(start.base()); e != events.end(); ++e) {
    if (e->name != "takeback") {
      kept.push_back(*e);
      continue;
    }
    for (long voids = std::atol((*e)["voids"].c_str()); voids > 0 && !kept.empty() && kept.back().name != "choice"; --voids)
      kept.pop_back();
  }
  return kept;
}

namespace {

// The grade whose "Name: value" the words begin with (the longest such), and its length.
std::pair<int, std::size_t> leadingValue(std::string_view words, const ScaleWords& criterion) {
  std::pair<int, std::size_t> best{0, 0};
  for (std::size_t g = 0; g < criterion.values.size(); ++g) {
    const std::string part = criterion.name + ": " + criterion.values[g];
    if (!words.starts_with(part)) continue;
    const bool ends = words.size() == part.size() || words.substr(part.size(), 2) == "; ";
    if (ends && part.size() > best.second) best = {static_cast<int>(g) + 1, part.size()};
  }
  return best;
}

}  // namespace

std::vector<int> gradesOfWords(std::string_view words, const std::vector<ScaleWords>& criteria) {
  std::vector<int> grades(criteria.size(), 0);
  for (std::size_t c = 0; c < criteria.size(); ++c) {
    const auto [grade, length] = leadingValue(words, criteria[c]);
    grades[c] = grade;
    // Unknown words: on to the next part.
    const std::size_t next = grade ? length : words.find("; ");
    if (next == std::string_view::npos) break;
    words.remove_prefix(std::min(words.size(), next + 2));
  }
  return grades;
}
