#pragma once
// The last choice of a decision record as one plain value: the problem, the rounds in order
// (pair, ranking, answers, outcome), every drop with what proves it, the adjustments and
// the answers that contradict earlier ones. The report's writers tell it; they add nothing.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "recordread.h"
#include "verdicts.h"

struct StoryQuestion {
  int round = 0;   // from 1
  int number = 0;  // in the round's comparison
  std::string left, right;           // the alternatives of the sides
  Grades leftGrades, rightGrades;    // the imagined alternatives
  std::vector<int> leftOwn, rightOwn;  // criteria on which each carries its side's own grade
  Verdict answer = Verdict::hard;
};

struct StorySeries {
  std::string left, right;
  std::vector<std::size_t> questions;  // into Story::questions
};

// A criterion on which the better one is worse, and the question that weighs it.
struct Weighing {
  int criterion = 0;
  std::size_t question = 0;  // into Story::questions
};

// One grade moved one step: the better one's a step worse, or the worse one's a step better.
struct GradeStep {
  bool ofWinner = true;  // the better one's grade, or the worse one's
  int criterion = 0;
  int from = 0, to = 0;
};

// What proves one alternative worse than another: their grades, and either dominance or
// the answers of the comparison that ended in the proof.
struct Verdicted {
  std::string better, worse;
  Grades betterGrades, worseGrades;
  bool dominance = false;
  std::vector<Weighing> weighings;
  std::vector<std::size_t> series;  // the proof's questions
  bool firmChecked = false;
  bool provenAgain = true;          // the recorded answers prove it again as it stands
  std::vector<GradeStep> breaking;  // the single steps after which they no longer would
};

enum class Ending { open, dropped, kept, undecided, stopped };

struct Round {
  int number = 0;
  std::string first, second, chosenBy;
  Grades firstGrades, secondGrades;
  std::vector<int> firstRanks, secondRanks;  // each one's disadvantages, most important first
  std::vector<StorySeries> series;
  Ending ending = Ending::open;
  std::optional<Verdicted> verdict;  // of a drop or of a keep
  std::string reason;                // of an undecided comparison or of a stop
};

struct Adjustment {
  int afterRound = 0;
  std::string alternative;
  int criterion = 0;
  int from = 0, to = 0;
};

struct StoryContradiction {
  std::size_t later = 0;
  std::vector<std::size_t> earlier;  // into Story::questions
  bool sameQuestion = false;
};

struct StoryAlternative {
  std::string name;
  Grades grades;       // as they stood when it left, or at the end
  int leftIn = 0;      // the round it left in, 0 while it is in
  std::string against;
  bool dominance = false;
  std::vector<int> adjusted;  // criteria whose grade was adjusted in the choice
};

struct Story {
  std::vector<ScaleWords> criteria;
  // The winner first (while there is none, those still in), then in the order they left.
  std::vector<StoryAlternative> alternatives;
  std::string winner;                          // "" while the choice goes on
  std::vector<Round> rounds;
  std::vector<StoryQuestion> questions;
  std::vector<Adjustment> adjustments;
  std::vector<StoryContradiction> contradictions;
  std::vector<std::string> stops;  // stops outside a round
};

// The last choice of the record's text; nullopt when it holds none.
std::optional<Story> storyOf(std::string_view record);

// Words of the problem.
std::string valueWords(const Story& s, int criterion, int grade);
const StoryAlternative* alternativeNamed(const Story& s, std::string_view name);
