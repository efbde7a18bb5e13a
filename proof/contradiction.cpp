#include "contradiction.h"

#include <algorithm>
#include <string>

#include "pc.h"

Verdict verdictOf(std::string_view answer) {
  if (answer == "left") return Verdict::left;
  if (answer == "right") return Verdict::right;
  if (answer == "equal") return Verdict::equal;
  return Verdict::hard;
}

std::vector<ScaleWords> criteriaOfRecord(const std::vector<RecordEvent>& events, std::size_t choiceStart) {
  std::vector<ScaleWords> criteria;
  for (std::size_t i = 0; i < std::min(choiceStart, events.size()); ++i) {
    const RecordEvent& e = events[i];
    if (e.name == "session") criteria.clear();
    if (e.name != "criterion") continue;
    ScaleWords c{e["name"], {}};
    for (int g = 1; g <= 5 && e.fields.count("grade" + std::to_string(g)); ++g) c.values.push_back(e["grade" + std::to_string(g)]);
    criteria.push_back(std::move(c));
  }
  return criteria;
}

AnswerHistory historyOf(const std::vector<RecordEvent>& choice, const std::vector<ScaleWords>& criteria) {
  AnswerHistory history;
  for (const RecordEvent& e : choice) {
    if (e.name == "pair") ++history.round;
    if (e.name != "question") continue;
    history.answers.push_back({{gradesOfWords(e["left_imagined"], criteria), gradesOfWords(e["right_imagined"], criteria),
                                verdictOf(e["answer"])},
                               history.round,
                               std::atoi(e["number"].c_str())});
  }
  return history;
}

AnswerHistory historyOfRecord(std::string_view record) {
  const auto events = recordEvents(record);
  const auto choice = lastChoiceEvents(events);
  return historyOf(choice, criteriaOfRecord(events, events.size() - choice.size()));
}

Judgement judgementOf(const Proof& p) {
  Judgement j;
  for (int c = 0; c < p.m; ++c) {
    j.left.push_back(gradeOf(p.sitA, c));
    j.right.push_back(gradeOf(p.sitB, c));
  }
  if (p.answer == kABetter) j.verdict = Verdict::left;
  else if (p.answer == kBBetter) j.verdict = Verdict::right;
  else if (p.answer == kEqual) j.verdict = Verdict::equal;
  return j;
}

std::optional<Contradiction> contradictionAt(const AnswerHistory& history, std::size_t index) {
  std::vector<Judgement> earlier;
  for (std::size_t i = 0; i < index && i < history.answers.size(); ++i) earlier.push_back(history.answers[i].judgement);
  const Judgement& now = history.answers[index].judgement;
  auto used = contradicted(earlier, now);
  if (!used) return std::nullopt;
  const bool same = used->size() == 1 && tradeOffMatch(earlier[used->front()], now.left, now.right) != Match::none;
  return Contradiction{index, *used, same};
}

std::optional<LogEvent> noteAnswer(AnswerHistory& history, const Judgement& judgement, int number) {
  history.answers.push_back({judgement, history.round, number});
  const auto found = contradictionAt(history, history.answers.size() - 1);
  if (!found) return std::nullopt;
  std::string where;
  for (std::size_t i : found->earlier)
    where += (where.empty() ? "" : "; ") + std::string("round ") + std::to_string(history.answers[i].round) +
             " question " + std::to_string(history.answers[i].number);
  return logEvent("contradiction")
      .add("round", history.round)
      .add("number", number)
      .add("kind", found->sameQuestion ? "same question" : "earlier answers")
      .add("earlier", where);
}

std::optional<LogEvent> contradictionOfAnswer(const Judgement& judgement, int number) {
  if (!recordingWanted()) return std::nullopt;
  AnswerHistory history = historyOfRecord(pc::read_text_file_checked(kLogFile, kMaxRecordFile).text.value_or(""));
  return noteAnswer(history, judgement, number);
}
