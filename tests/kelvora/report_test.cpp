#include "report.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

constexpr const char* kTime = "2026-12-24T08:00:00Z\t";

std::string record(std::initializer_list<std::string> lines) {
  std::string text;
  for (const auto& line : lines) text += kTime + line + "\n";
  return text;
}

TEST(Report, NoChoiceNoStory) {
  EXPECT_EQ(reportOf(""), "");
  EXPECT_EQ(reportOf(record({"kelvora\tsession\tmode=new", "kelvora\tend"})), "");
}

TEST(Report, AChoiceInProgressHasNoWinnerYet) {
  const std::string story = reportOf(record({
      "kelvora\tchoice\tstart=new\talternatives=2\tcriteria=0",
      "kelvora\talternative\tnumber=1\tname=A*B",
      "kelvora\talternative\tnumber=2\tname=C_D",
      "kelvora2\tpair\tfirst=A*B\tsecond=C_D\tchosen_by=user",
  }));
  EXPECT_EQ(story.rfind("# The choice so far\n\nNo alternative has won yet.", 0), 0u) << story;
  EXPECT_NE(story.find("(A\\*B and C\\_D)"), std::string::npos) << story;
  EXPECT_NE(story.find("None was dropped."), std::string::npos);
}

// A comparison stopped before its result: its answers are told, and nothing said to be decided.
TEST(Report, AStoppedComparisonTellsItsAnswersSoFar) {
  const std::string story = reportOf(record({
      "kelvora\tchoice\tstart=new",
      "kelvora\talternative\tname=New",
      "kelvora\talternative\tname=Old",
      "kelvora2\tpair\tfirst=New\tsecond=Old\tchosen_by=user",
      "kelvora5\tseries\tleft=New\tright=Old",
      "kelvora5\tquestion\tnumber=1\tleft=New\tleft_imagined=Rent: high; Space: big\tleft_own=Rent\tright=Old\t"
      "right_imagined=Rent: low; Space: small\tright_own=Space\tanswer=left\tresult=next question",
      "kelvora5\tstop\treason=menu",
  }));
  EXPECT_NE(story.find(" The choice is among 2 alternatives (New and Old)."), std::string::npos) << story;
  EXPECT_EQ(story.find("the grades alone decided"), std::string::npos) << story;
  EXPECT_NE(story.find("No result rests on an answer yet. The comparison that has not ended yet had these "
                       "answers:\n\n### New against Old, not decided yet\n\n1. You preferred an alternative with "
                       "New's Rent (high) to one with Old's Space (small).\n"),
            std::string::npos)
      << story;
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
      "kelvora3\tdisadvantage\talternative=Other\trank=1\tcriterion=Rent\tvalue=high\tother=New\tother_value=low",
      "kelvora3\tdrop\talternative=Other\tagainst=New\treason=dominance",
      "kelvora2\twinner\talternative=New",
  }) + kTime + "kelvora\tcho");
  EXPECT_EQ(story.rfind("# The choice: New\n", 0), 0u) << story;
  EXPECT_EQ(story.find("Old"), std::string::npos) << story;
  EXPECT_NE(story.find("- **Other** was dropped against New because it is worse on Rent (high against low) and better "
                       "on none.\n"),
            std::string::npos)
      << story;
  EXPECT_NE(story.find("No question was needed"), std::string::npos);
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
