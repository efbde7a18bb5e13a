#pragma once
// Reading the decision record back: its events, the last choice in it, and the imagined
// alternatives of its questions as grades again.

#include <map>
#include <string>
#include <string_view>
#include <vector>

struct RecordEvent {
  std::string program, name;
  std::map<std::string, std::string, std::less<>> fields;

  // The field's value, "" when the event has none.
  std::string operator[](std::string_view key) const;
};

// The events of a record's text. Lines that are not events (cut short, or not of this
// record) are passed over.
std::vector<RecordEvent> recordEvents(std::string_view record);

// The events of the last choice as it finally went: from its last new start (a continued
// choice goes on with the same one), or from the record's start, without the events a
// take-back voided (nor the take-back lines).
std::vector<RecordEvent> lastChoiceEvents(const std::vector<RecordEvent>& events);

// A criterion as the record names it: its name and scale values (grade 1 first).
struct ScaleWords {
  std::string name;
  std::vector<std::string> values;
};

// "Rent: up to 700 a month; Space: ..." as grades from 1, one a criterion; 0 where a part
// names no value of the criterion's scale.
std::vector<int> gradesOfWords(std::string_view words, const std::vector<ScaleWords>& criteria);
