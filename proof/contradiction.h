#pragma once
// Answers that contradict earlier ones of the same choice: the same two imagined
// alternatives answered the other way, or a preference the earlier answers had already
// decided the other way. The comparison notes each in the record as it is given.

#include <optional>
#include <string_view>
#include <vector>

#include "proof.h"
#include "record.h"
#include "recordread.h"
#include "verdicts.h"

// An answer with where it was given: the round (the pair, counted from 1 in the choice)
// and the question's number in that round's comparison.
struct Answered {
  Judgement judgement;
  int round = 0;
  int number = 0;
};

struct AnswerHistory {
  std::vector<Answered> answers;
  int round = 0;  // the round under way
};

Verdict verdictOf(std::string_view answer);
// The criteria as the record names them: the criterion lines before the choice's events.
std::vector<ScaleWords> criteriaOfRecord(const std::vector<RecordEvent>& events, std::size_t choiceStart);
// The answers of a choice's events, in order, and its round so far.
AnswerHistory historyOf(const std::vector<RecordEvent>& choice, const std::vector<ScaleWords>& criteria);
// The same, from the record's text.
AnswerHistory historyOfRecord(std::string_view record);

// The answer the user has just confirmed, as the two situations and the verdict.
Judgement judgementOf(const Proof& p);

struct Contradiction {
  std::size_t later;                  // index into the history's answers
  std::vector<std::size_t> earlier;   // the earlier answers it contradicts, in the chain's order
  bool sameQuestion = false;          // one earlier answer about the same two imagined alternatives
};

// The contradiction the history's answer at `index` makes with those before it, if any.
std::optional<Contradiction> contradictionAt(const AnswerHistory& history, std::size_t index);

// Adds the answer to the history (in the round under way); the record's contradiction
// event when it contradicts earlier ones.
std::optional<LogEvent> noteAnswer(AnswerHistory& history, const Judgement& judgement, int number);
// The same against the answers of the decision record as it stands (read afresh, so a
// take-back that voided some counts); nothing when no record is kept.
std::optional<LogEvent> contradictionOfAnswer(const Judgement& judgement, int number);
