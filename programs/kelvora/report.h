#pragma once
// The story of the last choice in a decision record, for people who did not take part: the
// winner and a table of every alternative, every drop with its whole proof and how firm
// it is, the rounds in order, the answers that contradict earlier ones, and the grades
// adjusted on the way. Written as Markdown, as one HTML page with pictures, or as JSON.

#include <optional>
#include <string>
#include <string_view>

struct Document;
struct Story;

enum class ReportFormat { markdown, html, json };

// The writers; every text they take from the record is made printable first.
std::string markdownOf(const Document& document);
std::string htmlOf(const Story& story, const Document& document);
std::string jsonOf(const Story& story);

// The story told by the record's text in the format; "" when the record holds no choice.
std::string reportOf(std::string_view record, ReportFormat format = ReportFormat::markdown);
// kelvora --report [--html | --json] [FILE]: the story on standard output; an error on
// standard error and status 1 when the file cannot be read or holds no choice.
int printReport(const std::string& file, ReportFormat format);
// What the text's last session, choice or winner event says: a choice in progress (true)
// or not (false); nullopt when the text holds none of them (a part of a record).
std::optional<bool> lastChoiceState(std::string_view record);
