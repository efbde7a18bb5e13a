#include "report.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

#include "pc.h"

namespace {

struct Event {
  std::string name;
  std::map<std::string, std::string, std::less<>> fields;

  std::string operator[](std::string_view key) const {
    auto it = fields.find(key);
    return it == fields.end() ? std::string() : it->second;
  }
};

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const auto end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// Lines that are not events (cut, or not of this record) are passed over.
std::vector<Event> eventsOf(std::string_view record) {
  std::vector<Event> events;
  for (std::string_view line : split(record, '\n')) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const auto parts = split(line, '\t');
    if (parts.size() < 3) continue;
    Event event{std::string(parts[2]), {}};
    for (std::size_t i = 3; i < parts.size(); ++i) {
      const auto equals = parts[i].find('=');
      if (equals != std::string_view::npos)
        event.fields.emplace(std::string(parts[i].substr(0, equals)), std::string(parts[i].substr(equals + 1)));
    }
    events.push_back(std::move(event));
  }
  return events;
}

// Where the last choice begins: its last new start (a continued choice goes on with the same
// one), or the record's start.
std::vector<Event>::const_iterator lastChoice(const std::vector<Event>& events) {
  auto start = std::find_if(events.rbegin(), events.rend(),
                            [](const Event& e) { return e.name == "choice" && e["start"] == "new"; });
  return start == events.rend() ? events.begin() : std::prev(start.base());
}

// The criteria of the last session that began before the choice.
std::vector<std::string> criteriaBefore(const std::vector<Event>& events, std::vector<Event>::const_iterator end) {
  std::vector<std::string> names;
  for (auto e = events.begin(); e != end; ++e) {
    if (e->name == "session") names.clear();
    if (e->name == "criterion") names.push_back((*e)["name"]);
  }
  return names;
}

// Names and values as Markdown shows them, not as formatting.
std::string md(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (std::string_view("\\`*_[]<>#|").find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

std::string joined(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i)
    out += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
  return out;
}

// "Rent: 800 to 900 a month; Space: ..." as criterion and value.
std::map<std::string, std::string, std::less<>> valuesOf(std::string_view words) {
  std::map<std::string, std::string, std::less<>> values;
  for (std::string_view item : split(words, ';')) {
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    const auto colon = item.find(": ");
    if (colon != std::string_view::npos) values[std::string(item.substr(0, colon))] = std::string(item.substr(colon + 2));
  }
  return values;
}

// "Riverside's Shops (a bus ride away) and Rent (900 to 1000 a month)": what one imagined
// alternative of a question carries of its side's own.
std::string ownPart(const Event& question, const std::string& side) {
  const auto values = valuesOf(question[side + "_imagined"]);
  std::vector<std::string> parts;
  const std::string own = question[side + "_own"];
  for (std::string_view c : split(own, ';')) {
    while (!c.empty() && c.front() == ' ') c.remove_prefix(1);
    auto it = values.find(c);
    parts.push_back(md(c) + (it == values.end() ? "" : " (" + md(it->second) + ")"));
  }
  return md(question[side]) + "'s " + joined(parts);
}

// The answer in the user's words, from the side of the alternative it favoured.
std::string answerWords(const Event& q) {
  const std::string answer = q["answer"];
  const std::string left = ownPart(q, "left"), right = ownPart(q, "right");
  if (answer == "left") return "preferred an alternative with " + left + " to one with " + right;
  if (answer == "right") return "preferred an alternative with " + right + " to one with " + left;
  if (answer == "equal") return "found an alternative with " + left + " as good as one with " + right;
  return "could not say whether an alternative with " + left + " or one with " + right + " is better";
}

bool favours(const Event& q, const std::string& winner) {
  const std::string answer = q["answer"];
  return answer == "equal" || (answer == "left" && q["left"] == winner) || (answer == "right" && q["right"] == winner);
}

struct Drop {
  Event event;
  std::vector<Event> evidence;  // the series' questions, or the disadvantages of a dominance
};

struct Story {
  std::vector<std::string> alternatives, criteria;
  std::string winner;
  std::vector<Drop> drops;
  std::vector<std::string> along;  // kept, undecided, stopped
  std::vector<Event> grades;
  Event openSeries;             // a comparison stopped before its result
  std::vector<Event> openQuestions;
};

std::string whyDominated(const Drop& drop) {
  std::vector<std::string> worse;
  for (const Event& d : drop.evidence)
    worse.push_back(md(d["criterion"]) + " (" + md(d["value"]) + " against " + md(d["other_value"]) + ")");
  return "it is worse on " + joined(worse) + " and better on none";
}

std::string whyCompared(const Drop& drop) {
  std::vector<std::string> answers;
  for (const Event& q : drop.evidence)
    if (favours(q, drop.event["against"])) answers.push_back("you " + answerWords(q));
  if (answers.empty()) return "of your answers";
  std::string out;
  for (const std::string& answer : answers) out += (out.empty() ? "" : "; ") + answer;
  return out;
}

std::string undecidedWords(const std::string& reason) {
  if (reason == "not proven") return "neither could be proven the better one";
  if (reason == "no winner") return "your answers favoured both";
  if (reason == "nothing to compare") return "neither has a disadvantage to weigh";
  return md(reason);
}

Story storyOf(const std::vector<Event>& record) {
  Story story;
  const auto start = lastChoice(record);
  story.criteria = criteriaBefore(record, start);
  std::vector<Event> series, disadvantages;
  for (auto it = start; it != record.end(); ++it) {
    const Event& e = *it;
    if (e.name == "alternative") {
      // A continued choice lists the working set again.
      if (std::find(story.alternatives.begin(), story.alternatives.end(), e["name"]) == story.alternatives.end())
        story.alternatives.push_back(e["name"]);
    } else if (e.name == "pair") {
      disadvantages.clear();
    } else if (e.name == "disadvantage") {
      disadvantages.push_back(e);
    } else if (e.name == "series") {
      series.clear();
      story.openSeries = e;
    } else if (e.name == "question") {
      series.push_back(e);
    } else if (e.name == "drop") {
      Drop drop{e, {}};
      if (e["reason"] == "dominance") {
        for (const Event& d : disadvantages)
          if (d["alternative"] == e["alternative"]) drop.evidence.push_back(d);
      } else {
        drop.evidence = series;
        story.openSeries = {};
      }
      story.drops.push_back(drop);
    } else if (e.name == "keep") {
      story.openSeries = {};
      story.along.push_back(md(e["alternative"]) + " was proven worse than " + md(e["against"]) +
                            ", but you kept it.");
    } else if (e.name == "undecided") {
      story.openSeries = {};
      story.along.push_back("The comparison of " + md(e["left"]) + " and " + md(e["right"]) +
                            " ended without a result: " + undecidedWords(e["reason"]) + ".");
    } else if (e.name == "stop") {
      story.along.push_back(e["reason"] == "menu" ? "You went back to the menu."
                                                  : "The choice stopped: " + md(e["reason"]) + ".");
    } else if (e.name == "grade") {
      story.grades.push_back(e);
    } else if (e.name == "winner") {
      story.winner = e["alternative"];
    }
  }
  if (story.winner.empty() && !story.openSeries.name.empty()) story.openQuestions = series;
  return story;
}

std::string questionText(const Event& q, int number) {
  return std::to_string(number) + ". You " + answerWords(q) + ".\n   - Left: " + md(q["left_imagined"]) +
         "\n   - Right: " + md(q["right_imagined"]) + "\n";
}

}  // namespace

std::string reportOf(std::string_view record) {
  const auto events = eventsOf(record);
  if (std::none_of(events.begin(), events.end(), [](const Event& e) { return e.name == "choice" || e.name == "pair"; }))
    return "";
  const Story story = storyOf(events);
  std::string out;
  if (story.winner.empty()) {
    out += "# The choice so far\n\nNo alternative has won yet.";
  } else {
    out += "# The choice: " + md(story.winner) + "\n\n**" + md(story.winner) + "** is the best alternative.";
  }
  std::vector<std::string> alternatives, criteria;
  for (const auto& a : story.alternatives) alternatives.push_back(md(a));
  for (const auto& c : story.criteria) criteria.push_back(md(c));
  out += std::string(story.winner.empty() ? " The choice is among " : " The choice was made among ") + std::to_string(alternatives.size()) + " alternatives (" +
         joined(alternatives) + ")";
  if (!criteria.empty()) out += " judged on " + std::to_string(criteria.size()) + " criteria (" + joined(criteria) + ")";
  out += ".\n";

  out += "\n## Why the others were dropped\n\n";
  if (story.drops.empty()) out += "None was dropped.\n";
  for (const Drop& drop : story.drops) {
    out += "- **" + md(drop.event["alternative"]) + "** was dropped against " + md(drop.event["against"]) +
           " because " + (drop.event["reason"] == "dominance" ? whyDominated(drop) : whyCompared(drop)) + ".\n";
  }
  if (!story.along.empty()) out += "\n## Along the way\n\n";
  for (const std::string& line : story.along) out += "- " + line + "\n";

  out += "\n## The answers the result rests on\n\n";
  bool any = false;
  for (const Drop& drop : story.drops) {
    if (drop.event["reason"] == "dominance") continue;
    if (!any)
      out += "Each question set two imagined alternatives side by side, as good as the better of the pair "
             "everywhere except where each carries its own alternative's worse values.\n";
    any = true;
    out += "\n### " + md(drop.event["against"]) + " against " + md(drop.event["alternative"]) + "\n\n";
    int number = 0;
    for (const Event& q : drop.evidence) out += questionText(q, ++number);
  }
  if (!story.openQuestions.empty()) {
    out += std::string(any ? "\n" : "No result rests on an answer yet. ") +
           "The comparison that has not ended yet had these answers:\n\n### " + md(story.openSeries["left"]) +
           " against " + md(story.openSeries["right"]) + ", not decided yet\n\n";
    int number = 0;
    for (const Event& q : story.openQuestions) out += questionText(q, ++number);
  } else if (!any) {
    out += story.winner.empty() ? "No result rests on an answer yet.\n"
                                : "No question was needed: the grades alone decided.\n";
  }

  out += "\n## Adjustments\n\n";
  if (story.grades.empty()) out += "No grade was changed.\n";
  for (const Event& g : story.grades)
    out += "- " + md(g["alternative"]) + ", " + md(g["criterion"]) + ": from " + md(g["old_value"]) + " to " +
           md(g["new_value"]) + ".\n";
  return out;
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

// A session adds a few KB to the record: this is years of use, and still read at once.
constexpr std::size_t kMaxRecord = 64u << 20;

// What the story shows comes from a file: printed, it can only be text, never a control
// sequence for the terminal.
int printReport(const std::string& file) {
  const auto read = pc::read_text_file_checked(file.c_str(), kMaxRecord);
  if (!read.text) {
    std::fprintf(stderr, "kelvora: %s\n", read.error.c_str());
    return 1;
  }
  const std::string story = reportOf(*read.text);
  if (story.empty()) {
    std::fprintf(stderr, "kelvora: %s records no choice\n", pc::printable(file).c_str());
    return 1;
  }
  std::fputs(pc::printable(story).c_str(), stdout);
  return 0;
}
