#pragma once
// The story of the last choice in a decision record, as Markdown for people who did not
// take part: the winner, why each other alternative was dropped in the user's own answers,
// the answers the result rests on, and the grades adjusted on the way.

#include <optional>
#include <string>
#include <string_view>

// The story told by the record's text; "" when the record holds no choice.
std::string reportOf(std::string_view record);
// kelvora --report FILE: the story on standard output; an error on standard error and
// status 1 when the file cannot be read or holds no choice.
int printReport(const std::string& file);
// What the text's last session, choice or winner event says: a choice in progress (true)
// or not (false); nullopt when the text holds none of them (a part of a record).
std::optional<bool> lastChoiceState(std::string_view record);
