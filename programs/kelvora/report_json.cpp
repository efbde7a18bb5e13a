// The report as data for other tools (the format is in the guide, "The report as data").

#include <cstdio>

#include "pc.h"
#include "report.h"
#include "story.h"

namespace {

std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (unsigned char c : pc::printable(text)) {
    if (c == '"' || c == '\\') out += '\\', out += static_cast<char>(c);
    else if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else if (c < 0x20) {
      char code[8];
      std::snprintf(code, sizeof code, "\\u%04x", c);
      out += code;
    } else out += static_cast<char>(c);
  }
  return out + "\"";
}

// A JSON array of the items, each written by the function.
template <typename List, typename Write>
std::string array(const List& list, Write write) {
  std::string out = "[";
  bool first = true;
  for (const auto& item : list) {
    out += (first ? "" : ", ") + write(item);
    first = false;
  }
  return out + "]";
}

std::string number(long long n) { return std::to_string(n); }

class Json {
 public:
  explicit Json(const Story& s) : s_(s) {}

  std::string write() const {
    std::string out = "{\n";
    out += "  \"format\": \"kelvora-report 1\",\n";
    out += "  \"winner\": " + (s_.winner.empty() ? std::string("null") : quoted(s_.winner)) + ",\n";
    out += "  \"criteria\": " + array(s_.criteria, [](const ScaleWords& c) {
             return "{\"name\": " + quoted(c.name) + ", \"scale\": " + array(c.values, [](const std::string& v) { return quoted(v); }) + "}";
           }) + ",\n";
    out += "  \"alternatives\": [\n" + lines(s_.alternatives, [&](const StoryAlternative& a) { return alternative(a); }) + "  ],\n";
    out += "  \"rounds\": [\n" + lines(s_.rounds, [&](const Round& r) { return round(r); }) + "  ],\n";
    out += "  \"questions\": [\n" + lines(s_.questions, [&](const StoryQuestion& q) { return question(q); }) + "  ],\n";
    std::vector<const Round*> drops;
    for (const Round& r : s_.rounds)
      if (r.ending == Ending::dropped && r.verdict) drops.push_back(&r);
    out += "  \"drops\": [\n" + lines(drops, [&](const Round* r) { return verdict(*r); }) + "  ],\n";
    out += "  \"contradictions\": [\n" + lines(s_.contradictions, [&](const StoryContradiction& c) { return contradiction(c); }) + "  ],\n";
    out += "  \"adjustments\": [\n" + lines(s_.adjustments, [&](const Adjustment& a) { return adjustment(a); }) + "  ]\n";
    return out + "}\n";
  }

 private:
  template <typename List, typename Write>
  static std::string lines(const List& list, Write write) {
    std::string out;
    for (std::size_t i = 0; i < list.size(); ++i) out += "    " + write(list[i]) + (i + 1 < list.size() ? ",\n" : "\n");
    return out;
  }

  std::string criterion(int c) const {
    return c >= 0 && static_cast<std::size_t>(c) < s_.criteria.size() ? quoted(s_.criteria[c].name) : "null";
  }
  std::string criteria(const std::vector<int>& list) const {
    return array(list, [&](int c) { return criterion(c); });
  }
  std::string grades(const Grades& g) const {
    return array(g, [](int grade) { return number(grade); });
  }
  std::string values(const Grades& g) const {
    std::string out = "[";
    for (std::size_t c = 0; c < g.size(); ++c) out += (c ? ", " : "") + quoted(valueWords(s_, static_cast<int>(c), g[c]));
    return out + "]";
  }

  std::string alternative(const StoryAlternative& a) const {
    return "{\"name\": " + quoted(a.name) + ", \"grades\": " + grades(a.grades) + ", \"values\": " + values(a.grades) +
           ", \"adjusted\": " + criteria(a.adjusted) + ", \"left_in_round\": " + (a.leftIn ? number(a.leftIn) : "null") +
           ", \"against\": " + (a.leftIn ? quoted(a.against) : "null") +
           ", \"by\": " + (a.leftIn ? quoted(a.dominance ? "dominance" : "answers") : "null") + "}";
  }

  static const char* endingName(Ending e) {
    switch (e) {
      case Ending::open: return "open";
      case Ending::dropped: return "dropped";
      case Ending::kept: return "kept";
      case Ending::undecided: return "undecided";
      case Ending::stopped: return "stopped";
    }
    return "open";
  }

  std::string round(const Round& r) const {
    std::string out = "{\"round\": " + number(r.number) + ", \"pair\": [" + quoted(r.first) + ", " + quoted(r.second) +
                      "], \"chosen_by\": " + quoted(r.chosenBy) + ", \"ranking\": {" + quoted(r.first) + ": " +
                      criteria(r.firstRanks) + ", " + quoted(r.second) + ": " + criteria(r.secondRanks) + "}";
    out += ", \"comparisons\": " + array(r.series, [&](const StorySeries& series) {
             return "{\"left\": " + quoted(series.left) + ", \"right\": " + quoted(series.right) +
                    ", \"questions\": " + array(series.questions, [](std::size_t q) { return number(static_cast<long long>(q)); }) + "}";
           });
    out += ", \"outcome\": " + quoted(endingName(r.ending));
    if (!r.reason.empty()) out += ", \"reason\": " + quoted(r.reason);
    if (r.ending == Ending::kept && r.verdict) out += ", \"proof\": " + verdict(r);
    return out + "}";
  }

  static const char* answerName(Verdict v) {
    switch (v) {
      case Verdict::left: return "left";
      case Verdict::right: return "right";
      case Verdict::equal: return "equal";
      case Verdict::hard: break;
    }
    return "hard";
  }

  std::string question(const StoryQuestion& q) const {
    return "{\"round\": " + number(q.round) + ", \"number\": " + number(q.number) + ", \"left\": {\"alternative\": " +
           quoted(q.left) + ", \"grades\": " + grades(q.leftGrades) + ", \"own\": " + criteria(q.leftOwn) +
           "}, \"right\": {\"alternative\": " + quoted(q.right) + ", \"grades\": " + grades(q.rightGrades) +
           ", \"own\": " + criteria(q.rightOwn) + "}, \"answer\": " + quoted(answerName(q.answer)) + "}";
  }

  std::string verdict(const Round& r) const {
    const Verdicted& v = *r.verdict;
    std::string out = "{\"round\": " + number(r.number) + ", \"worse\": " + quoted(v.worse) + ", \"better\": " +
                      quoted(v.better) + ", \"by\": " + quoted(v.dominance ? "dominance" : "answers");
    std::vector<int> worse, same, better;
    for (std::size_t c = 0; c < v.betterGrades.size() && c < v.worseGrades.size(); ++c)
      (v.worseGrades[c] > v.betterGrades[c] ? worse : v.worseGrades[c] == v.betterGrades[c] ? same : better)
          .push_back(static_cast<int>(c));
    out += ", \"worse_on\": " + criteria(worse) + ", \"as_good_on\": " + criteria(same) + ", \"better_on\": " + criteria(better);
    out += ", \"weighed_by\": " + array(v.weighings, [&](const Weighing& w) {
             return "{\"criterion\": " + criterion(w.criterion) + ", \"question\": " + number(static_cast<long long>(w.question)) + "}";
           });
    out += ", \"questions\": " + array(v.series, [](std::size_t q) { return number(static_cast<long long>(q)); });
    out += ", \"firm\": {\"proven_again\": " + std::string(v.provenAgain ? "true" : "false") + ", \"breaking_steps\": " +
           array(v.breaking, [&](const GradeStep& g) {
             return "{\"of\": " + quoted(g.ofWinner ? v.better : v.worse) + ", \"criterion\": " + criterion(g.criterion) +
                    ", \"from\": " + number(g.from) + ", \"to\": " + number(g.to) + "}";
           }) + "}";
    return out + "}";
  }

  std::string contradiction(const StoryContradiction& c) const {
    return "{\"question\": " + number(static_cast<long long>(c.later)) + ", \"earlier\": " +
           array(c.earlier, [](std::size_t q) { return number(static_cast<long long>(q)); }) +
           ", \"kind\": " + quoted(c.sameQuestion ? "same question" : "earlier answers") + "}";
  }

  std::string adjustment(const Adjustment& a) const {
    return "{\"after_round\": " + number(a.afterRound) + ", \"alternative\": " + quoted(a.alternative) +
           ", \"criterion\": " + criterion(a.criterion) + ", \"from\": " + number(a.from) + ", \"to\": " + number(a.to) + "}";
  }

  const Story& s_;
};

}  // namespace

std::string jsonOf(const Story& story) { return Json(story).write(); }
