#include "story.h"

#include <algorithm>
#include <map>

#include "contradiction.h"
#include "firmness.h"
#include "textread.h"

namespace {

Grades gradesOfLine(std::string_view line) {
  Grades grades;
  for (std::string_view part : partsOf(line, ' '))
    if (!part.empty()) grades.push_back(part.size() == 1 && part[0] >= '0' && part[0] <= '9' ? part[0] - '0' : 0);
  return grades;
}

int criterionIndex(const std::vector<ScaleWords>& criteria, std::string_view name) {
  for (std::size_t c = 0; c < criteria.size(); ++c)
    if (criteria[c].name == name) return static_cast<int>(c);
  return -1;
}

std::vector<int> criteriaList(const std::vector<ScaleWords>& criteria, std::string_view names) {
  std::vector<int> list;
  for (std::string_view name : partsOf(names, ';')) {
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    if (const int c = criterionIndex(criteria, name); c >= 0) list.push_back(c);
  }
  return list;
}

// The criteria on which the better one stands at least as well are covered from the start;
// each answer for the better side of the last series covers its current criterion.
std::vector<Weighing> weighingsOf(const Story& s, const Verdicted& v, const StorySeries& series) {
  std::vector<Weighing> weighings;
  for (std::size_t c = 0; c < v.betterGrades.size() && c < v.worseGrades.size(); ++c) {
    if (v.betterGrades[c] <= v.worseGrades[c]) continue;
    for (std::size_t index : series.questions) {
      const StoryQuestion& q = s.questions[index];
      const bool betterLeft = q.left == v.better;
      const auto& own = betterLeft ? q.leftOwn : q.rightOwn;
      const bool forBetter = q.answer == Verdict::equal || q.answer == (betterLeft ? Verdict::left : Verdict::right);
      if (forBetter && !own.empty() && own.back() == static_cast<int>(c)) {
        weighings.push_back({static_cast<int>(c), index});
        break;
      }
    }
  }
  return weighings;
}

class Reader {
 public:
  explicit Reader(std::vector<ScaleWords> criteria) { story_.criteria = std::move(criteria); }

  void read(const RecordEvent& e) {
    if (e.name == "alternative") alternative(e);
    else if (e.name == "pair") pair(e);
    else if (e.name == "disadvantage") disadvantage(e);
    else if (e.name == "series" && round()) round()->series.push_back({e["left"], e["right"], {}});
    else if (e.name == "question") question(e);
    else if (e.name == "drop" || e.name == "keep") verdict(e);
    else if (e.name == "undecided" && round()) end(Ending::undecided, e["reason"]);
    else if (e.name == "stop") stop(e);
    else if (e.name == "grade") adjustment(e);
    else if (e.name == "winner") story_.winner = e["alternative"];
  }

  Story finish(const std::vector<RecordEvent>& choice) {
    const AnswerHistory history = historyOf(choice, story_.criteria);
    for (std::size_t i = 0; i < history.answers.size() && i < story_.questions.size(); ++i)
      if (auto c = contradictionAt(history, i)) story_.contradictions.push_back({c->later, c->earlier, c->sameQuestion});
    std::vector<StoryAlternative> ordered;
    auto take = [&](auto&& wanted) {
      for (const std::string& name : order_) {
        StoryAlternative& a = alternatives_[name];
        if (wanted(a) && std::none_of(ordered.begin(), ordered.end(), [&](const auto& o) { return o.name == name; }))
          ordered.push_back(a);
      }
    };
    // The winner first, or while there is none those still in; then the others as they left.
    take([&](const StoryAlternative& a) { return story_.winner.empty() ? a.leftIn == 0 : a.name == story_.winner; });
    for (const std::string& name : leaving_) take([&](const StoryAlternative& a) { return a.name == name; });
    take([](const StoryAlternative&) { return true; });
    story_.alternatives = std::move(ordered);
    return std::move(story_);
  }

 private:
  Round* round() {
    return story_.rounds.empty() || story_.rounds.back().ending != Ending::open ? nullptr : &story_.rounds.back();
  }

  StoryAlternative& named(const std::string& name) {
    if (!alternatives_.count(name)) order_.push_back(name);
    StoryAlternative& a = alternatives_[name];
    a.name = name;
    return a;
  }

  void alternative(const RecordEvent& e) { named(e["name"]).grades = gradesOfLine(e["grades"]); }

  void pair(const RecordEvent& e) {
    Round r;
    r.number = static_cast<int>(story_.rounds.size()) + 1;
    r.first = e["first"];
    r.second = e["second"];
    r.chosenBy = e["chosen_by"];
    r.firstGrades = named(r.first).grades;
    r.secondGrades = named(r.second).grades;
    story_.rounds.push_back(std::move(r));
  }

  void disadvantage(const RecordEvent& e) {
    Round* r = round();
    const int c = criterionIndex(story_.criteria, e["criterion"]);
    if (!r || c < 0) return;
    (e["alternative"] == r->first ? r->firstRanks : r->secondRanks).push_back(c);
  }

  void question(const RecordEvent& e) {
    StoryQuestion q;
    q.round = static_cast<int>(story_.rounds.size());
    q.number = std::atoi(e["number"].c_str());
    q.left = e["left"];
    q.right = e["right"];
    q.leftGrades = gradesOfWords(e["left_imagined"], story_.criteria);
    q.rightGrades = gradesOfWords(e["right_imagined"], story_.criteria);
    q.leftOwn = criteriaList(story_.criteria, e["left_own"]);
    q.rightOwn = criteriaList(story_.criteria, e["right_own"]);
    q.answer = verdictOf(e["answer"]);
    story_.questions.push_back(std::move(q));
    if (Round* r = round(); r && !r->series.empty()) r->series.back().questions.push_back(story_.questions.size() - 1);
  }

  void verdict(const RecordEvent& e) {
    Round* r = round();
    if (!r) return;
    Verdicted v;
    v.better = e["against"];
    v.worse = e["alternative"];
    const bool betterFirst = v.better == r->first;
    v.betterGrades = betterFirst ? r->firstGrades : r->secondGrades;
    v.worseGrades = betterFirst ? r->secondGrades : r->firstGrades;
    v.dominance = e["reason"] == "dominance";
    if (!v.dominance && !r->series.empty()) {
      v.series = r->series.back().questions;
      v.weighings = weighingsOf(story_, v, r->series.back());
    }
    checkFirmness(story_, *r, v);
    const bool dropped = e.name == "drop";
    if (dropped) {
      StoryAlternative& worse = named(v.worse);
      worse.leftIn = r->number;
      worse.against = v.better;
      worse.dominance = v.dominance;
      leaving_.push_back(v.worse);
    }
    r->verdict = std::move(v);
    end(dropped ? Ending::dropped : Ending::kept, "");
  }

  void end(Ending ending, std::string reason) {
    Round* r = round();
    r->ending = ending;
    r->reason = std::move(reason);
  }

  void stop(const RecordEvent& e) {
    if (round()) end(Ending::stopped, e["reason"]);
    else story_.stops.push_back(e["reason"]);
  }

  void adjustment(const RecordEvent& e) {
    const int c = criterionIndex(story_.criteria, e["criterion"]);
    if (c < 0) return;
    StoryAlternative& a = named(e["alternative"]);
    const int to = std::atoi(e["new"].c_str());
    story_.adjustments.push_back(
        {static_cast<int>(story_.rounds.size()), a.name, c, std::atoi(e["old"].c_str()), to});
    if (static_cast<std::size_t>(c) < a.grades.size()) a.grades[c] = to;
    if (std::find(a.adjusted.begin(), a.adjusted.end(), c) == a.adjusted.end()) a.adjusted.push_back(c);
  }

  Story story_;
  std::map<std::string, StoryAlternative> alternatives_;
  std::vector<std::string> order_;    // as the record lists them
  std::vector<std::string> leaving_;  // in the order they left
};

}  // namespace

std::optional<Story> storyOf(std::string_view record) {
  const auto events = recordEvents(record);
  const auto choice = lastChoiceEvents(events);
  if (std::none_of(choice.begin(), choice.end(), [](const RecordEvent& e) { return e.name == "choice" || e.name == "pair"; }))
    return std::nullopt;
  Reader reader(criteriaOfRecord(events, events.size() - choice.size()));
  for (const RecordEvent& e : choice) reader.read(e);
  return reader.finish(choice);
}

std::string valueWords(const Story& s, int criterion, int grade) {
  if (criterion < 0 || static_cast<std::size_t>(criterion) >= s.criteria.size()) return "?";
  const auto& values = s.criteria[criterion].values;
  if (grade >= 1 && static_cast<std::size_t>(grade) <= values.size()) return values[grade - 1];
  return "grade " + std::to_string(grade);
}

const StoryAlternative* alternativeNamed(const Story& s, std::string_view name) {
  for (const auto& a : s.alternatives)
    if (a.name == name) return &a;
  return nullptr;
}
