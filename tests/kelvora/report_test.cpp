// The story a decision record tells, from small records that each show one thing.

#include "report.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "story.h"

namespace {

constexpr const char* kTime = "2026-12-24T08:00:00Z\t";

std::string record(std::initializer_list<std::string> lines) {
  std::string text;
  for (const auto& line : lines) text += kTime + line + "\n";
  return text;
}

// Two criteria of three values each, and a choice between A (1 3) and B (2 1).
const std::string kProblem = record({
    "kelvora\tsession\tmode=new",
    "kelvora\tcriterion\tnumber=1\tname=Rent\tgrade1=low\tgrade2=middling\tgrade3=high",
    "kelvora\tcriterion\tnumber=2\tname=Space\tgrade1=big\tgrade2=fair\tgrade3=small",
    "kelvora\tchoice\tstart=new",
    "kelvora\talternative\tnumber=1\tname=A\tgrades=1 3",
    "kelvora\talternative\tnumber=2\tname=B\tgrades=2 1",
    "kelvora2\tpair\tfirst=A\tsecond=B\tchosen_by=user",
    "kelvora3\tdisadvantage\talternative=A\trank=1\tcriterion=Space\tvalue=small\tother=B\tother_value=big",
    "kelvora3\tdisadvantage\talternative=B\trank=1\tcriterion=Rent\tvalue=middling\tother=A\tother_value=low",
    "kelvora5\tseries\tleft=A\tright=B",
});

// The question of that pair: A's Space against B's Rent, answered as given.
std::string question(const char* answer, int number = 1) {
  return record({std::string("kelvora5\tquestion\tnumber=") + std::to_string(number) +
                 "\tleft=A\tleft_imagined=Rent: low; Space: small\tleft_own=Space\tright=B\t"
                 "right_imagined=Rent: middling; Space: big\tright_own=Rent\tanswer=" + answer});
}

bool has(const std::string& story, const std::string& text) { return story.find(text) != std::string::npos; }

TEST(Report, NoChoiceNoStory) {
  EXPECT_EQ(reportOf(""), "");
  EXPECT_EQ(reportOf(record({"kelvora\tsession\tmode=new", "kelvora\tend"})), "");
  EXPECT_EQ(reportOf(record({"kelvora\tsession\tmode=new"}), ReportFormat::json), "");
}

TEST(Report, AChoiceInProgressHasNoWinnerYet) {
  const std::string story = reportOf(record({
      "kelvora\tchoice\tstart=new\talternatives=2\tcriteria=0",
      "kelvora\talternative\tnumber=1\tname=A*B",
      "kelvora\talternative\tnumber=2\tname=C_D",
      "kelvora2\tpair\tfirst=A*B\tsecond=C_D\tchosen_by=user",
  }));
  EXPECT_EQ(story.rfind("# The choice so far\n\nNo alternative has won yet.", 0), 0u) << story;
  EXPECT_TRUE(has(story, "(A\\*B and C\\_D)")) << story;
  EXPECT_TRUE(has(story, "None left yet.")) << story;
  EXPECT_TRUE(has(story, "**Outcome:** Not decided yet.")) << story;
}

// A comparison stopped before its result: its answers are told, each imagined alternative
// named for what it is, and nothing said to be decided.
TEST(Report, AStoppedComparisonTellsItsAnswersSoFar) {
  const std::string story = reportOf(kProblem + question("left") + record({"kelvora5\tstop\treason=menu"}));
  EXPECT_TRUE(has(story, "- Question 1: you preferred \u201cA as it is\u201d (left) to \u201cB as it is\u201d (right); so "
                         "A's Space (small) weighs no more than B's Rent (middling).\n"))
      << story;
  EXPECT_TRUE(has(story, "**Outcome:** You went back to the menu.")) << story;
  EXPECT_TRUE(has(story, "None left yet.")) << story;
}

// The whole proof of a drop by answers: where the dropped one is worse, where it is as good,
// where it is better and which answer weighs that; and how firm it is.
TEST(Report, ADropByAnswersIsProvenInFull) {
  const std::string story =
      reportOf(kProblem + question("left") +
               record({"kelvora5\tdrop\talternative=B\tagainst=A\treason=comparison", "kelvora2\twinner\talternative=A"}));
  EXPECT_EQ(story.rfind("# The choice: A\n\n**A** is the best alternative.", 0), 0u) << story;
  EXPECT_TRUE(has(story, "### B left in round 1, against A\n\nB was proven worse by your answers.\n\n"
                         "- B is worse on Rent (middling against A's low).\n"
                         "- It is as good on none.\n"
                         "- It is better on Space (big against A's small), and your answers show that where it is worse "
                         "outweighs this:\n"
                         "  - Space: in round 1, question 1, you preferred \u201cA as it is\u201d (left) to \u201cB as it "
                         "is\u201d (right). So A's Space (small) weighs no more than B's Rent (middling).\n"))
      << story;
  // A's Rent worse ties it with B's; B's Rent better makes B the better one: either way
  // the answer no longer proves the drop. A's Space is at the scale's end already.
  EXPECT_TRUE(has(story, "**How firm:** the drop of B holds unless A's Rent were one step worse, or B's Rent were one "
                         "step better; against any other one-step change it holds.\n"))
      << story;
  EXPECT_TRUE(has(story, "| **A** | low | small | the winner |\n| B | middling | big | left in round 1 against A, by your "
                         "answers |\n"))
      << story;
}

// An answer weighs values against each other whatever the two imagined alternatives share:
// a step that only changes what they share (A's Quiet worse, or B's better, to the same
// value) leaves the drop proven; a step in what was weighed does not.
TEST(Report, AStepInWhatTheAnswerDidNotWeighLeavesTheDropProven) {
  const std::string story = reportOf(record({
      "kelvora\tsession\tmode=new",
      "kelvora\tcriterion\tnumber=1\tname=Rent\tgrade1=low\tgrade2=middling\tgrade3=high",
      "kelvora\tcriterion\tnumber=2\tname=Space\tgrade1=big\tgrade2=fair\tgrade3=small",
      "kelvora\tcriterion\tnumber=3\tname=Quiet\tgrade1=quiet\tgrade2=noisy",
      "kelvora\tchoice\tstart=new",
      "kelvora\talternative\tnumber=1\tname=A\tgrades=1 3 1",
      "kelvora\talternative\tnumber=2\tname=B\tgrades=2 1 2",
      "kelvora2\tpair\tfirst=A\tsecond=B\tchosen_by=user",
      "kelvora3\tdisadvantage\talternative=A\trank=1\tcriterion=Space\tvalue=small\tother=B\tother_value=big",
      "kelvora3\tdisadvantage\talternative=B\trank=1\tcriterion=Rent\tvalue=middling\tother=A\tother_value=low",
      "kelvora3\tdisadvantage\talternative=B\trank=2\tcriterion=Quiet\tvalue=noisy\tother=A\tother_value=quiet",
      "kelvora5\tseries\tleft=A\tright=B",
      "kelvora5\tquestion\tnumber=1\tleft=A\tleft_imagined=Rent: low; Space: small; Quiet: quiet\tleft_own=Space\t"
      "right=B\tright_imagined=Rent: middling; Space: big; Quiet: quiet\tright_own=Rent\tanswer=left",
      "kelvora5\tdrop\talternative=B\tagainst=A\treason=comparison",
  }));
  EXPECT_TRUE(has(story, "**How firm:** the drop of B holds unless A's Rent were one step worse, or B's Rent were one "
                         "step better; against any other one-step change it holds.\n"))
      << story;
}

// Dominance says so with the values; a margin of two steps everywhere holds against every
// one-step change.
TEST(Report, ADropByDominanceShowsTheValues) {
  const std::string story = reportOf(record({
      "kelvora\tsession\tmode=new",
      "kelvora\tcriterion\tnumber=1\tname=Rent\tgrade1=low\tgrade2=middling\tgrade3=high",
      "kelvora\tcriterion\tnumber=2\tname=Space\tgrade1=big\tgrade2=fair\tgrade3=small",
      "kelvora\tcriterion\tnumber=3\tname=Quiet\tgrade1=quiet",
      "kelvora\tchoice\tstart=new",
      "kelvora\talternative\tnumber=1\tname=New\tgrades=1 1 1",
      "kelvora\talternative\tnumber=2\tname=Old\tgrades=3 3 1",
      "kelvora2\tpair\tfirst=New\tsecond=Old\tchosen_by=user",
      "kelvora3\tdisadvantage\talternative=Old\trank=1\tcriterion=Rent\tvalue=high\tother=New\tother_value=low",
      "kelvora3\tdisadvantage\talternative=Old\trank=2\tcriterion=Space\tvalue=small\tother=New\tother_value=big",
      "kelvora3\tdrop\talternative=Old\tagainst=New\treason=dominance",
      "kelvora2\twinner\talternative=New",
  }));
  EXPECT_TRUE(has(story, "Old left by dominance.\n\n- Old is worse on Rent (high against New's low) and Space (small "
                         "against New's big).\n- It is as good on Quiet (quiet).\n- It is better on none: New dominates it, so it left "
                         "without a question.\n\n**How firm:** the drop of Old holds against any one-step change of "
                         "either one's grades.\n"))
      << story;
  EXPECT_TRUE(has(story, "**Outcome:** Old was proven worse than New and left (dominance).")) << story;
}

// Only the last new choice counts; a line cut short by a kill is passed over.
TEST(Report, TellsTheLastChoiceOnly) {
  const std::string story = reportOf(record({
      "kelvora\tchoice\tstart=new",
      "kelvora\talternative\tname=Old",
      "kelvora3\tdrop\talternative=Old\tagainst=New\treason=dominance",
      "kelvora\tchoice\tstart=new",
      "kelvora\talternative\tname=New",
      "kelvora\talternative\tname=Other",
      "kelvora2\tpair\tfirst=New\tsecond=Other",
      "kelvora3\tdrop\talternative=Other\tagainst=New\treason=dominance",
      "kelvora2\twinner\talternative=New",
  }) + kTime + "kelvora\tcho");
  EXPECT_EQ(story.rfind("# The choice: New\n", 0), 0u) << story;
  EXPECT_FALSE(has(story, "Old")) << story;
  EXPECT_TRUE(has(story, "### Other left in round 1, against New")) << story;
}

// A take-back voids what it undoes: the story is the choice as it finally went.
TEST(Report, ATakeBackVoidsWhatItUndoes) {
  const std::string story =
      reportOf(kProblem + question("right") +
               record({"kelvora5\tundecided\tleft=A\tright=B\treason=not proven",
                       "kelvora5\ttakeback\twhat=undecided\tstep=Answer: A against B, question 1\tvoids=2"}) +
               question("left") +
               record({"kelvora5\tdrop\talternative=B\tagainst=A\treason=comparison", "kelvora2\twinner\talternative=A"}));
  EXPECT_FALSE(has(story, "you preferred \u201cB as it is\u201d")) << story;
  EXPECT_FALSE(has(story, "without a result")) << story;
  EXPECT_TRUE(has(story, "in 1 round with 1 question answered")) << story;
  EXPECT_TRUE(has(story, "### B left in round 1, against A")) << story;
}

// The same question answered the other way later is shown with both answers and where.
TEST(Report, AContradictionIsShownWithBothAnswers) {
  const std::string story = reportOf(kProblem + question("left") +
                                     record({"kelvora5\tkeep\talternative=B\tagainst=A\treason=comparison",
                                             "kelvora2\tpair\tfirst=A\tsecond=B\tchosen_by=system",
                                             "kelvora5\tseries\tleft=A\tright=B"}) +
                                     question("right"));
  EXPECT_TRUE(has(story, "- In round 2, question 1, you preferred \u201cB as it is\u201d (right) to \u201cA as it is\u201d "
                         "(left); but earlier you had answered the same question the other way:\n"
                         "  - in round 1, question 1, you preferred \u201cA as it is\u201d (left) to \u201cB as it is\u201d "
                         "(right).\n"))
      << story;
  EXPECT_TRUE(has(story, "1 answer contradicts earlier ones")) << story;
  EXPECT_TRUE(has(story, "**Outcome:** B was proven worse than A, but you kept it.")) << story;
}

// Records no session writes, told all the same: events out of their order, grade lines of
// different lengths, an answer contradicting one given before any pair.
TEST(Report, OddRecordsAreToldInEveryFormat) {
  const std::string cases[] = {
      kProblem.substr(0, kProblem.find(std::string(kTime) + "kelvora2\tpair")) + question("left") + question("right") +
          record({"kelvora3\tdrop\talternative=B\tagainst=A\treason=dominance"}),
      record({"kelvora\tchoice\tstart=new", "kelvora\talternative\tname=A\tgrades=1 2 3 1",
              "kelvora\talternative\tname=B\tgrades=2", "kelvora2\tpair\tfirst=A\tsecond=B",
              "kelvora5\tdrop\talternative=B\tagainst=A\treason=comparison", "kelvora4\tgrade\talternative=B\tcriterion=?"}),
  };
  for (const std::string& c : cases)
    for (ReportFormat format : {ReportFormat::markdown, ReportFormat::html, ReportFormat::json})
      EXPECT_FALSE(reportOf(c, format).empty()) << c;
}

// The last session, choice or winner event tells whether a choice is in progress; other
// lines, and the same words as values, do not.
TEST(Report, TheLastChoiceEventTellsWhetherAChoiceGoesOn) {
  const struct {
    std::string text;
    std::optional<bool> state;
  } cases[] = {
      {"", std::nullopt},
      {record({"kelvora2\tpair\tfirst=A\tsecond=choice"}), std::nullopt},
      {record({"kelvora\tchoice\tstart=new", "kelvora2\tpair\tfirst=A"}), true},
      {record({"kelvora\tchoice\tstart=new", "kelvora5\twinner\tname=A", "kelvora\tend"}), false},
      {record({"kelvora\tchoice\tstart=new", "kelvora\tsession\tmode=new"}), false},
      {record({"kelvora\tsession\tmode=new", "kelvora\tchoice\tstart=continue"}) + "a line cut sh", true},
      {std::string(kTime) + "kelvora\tchoice\r\n" + kTime + "kelvora\tend\r\n\n", true},
      {"choice\nwinner\tx\n", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(lastChoiceState(c.text), c.state) << c.text;
}

}  // namespace
