// What the user's answers decide about imagined alternatives, and which answers contradict
// earlier ones.

#include "verdicts.h"

#include <gtest/gtest.h>

#include "recordread.h"

namespace {

// Three criteria; each imagined alternative differs from the others in one or two values.
const Grades kP{1, 2, 1}, kQ{2, 1, 1}, kR{1, 1, 2}, kWorseP{2, 2, 1};

Judgement j(const Grades& l, const Grades& r, Verdict v) { return {l, r, v}; }

TEST(Verdicts, ContradictionsAndWhichEarlierAnswersMakeThem) {
  const struct {
    const char* what;
    std::vector<Judgement> earlier;
    Judgement now;
    std::optional<std::vector<std::size_t>> used;
  } cases[] = {
      {"same pair, other way", {j(kP, kQ, Verdict::left)}, j(kP, kQ, Verdict::right), std::vector<std::size_t>{0}},
      {"same pair, sides swapped, same preference", {j(kP, kQ, Verdict::left)}, j(kQ, kP, Verdict::right), std::nullopt},
      {"same pair, sides swapped, other way", {j(kP, kQ, Verdict::left)}, j(kQ, kP, Verdict::left), std::vector<std::size_t>{0}},
      {"as good after a preference", {j(kP, kQ, Verdict::left)}, j(kP, kQ, Verdict::equal), std::vector<std::size_t>{0}},
      {"a chain of two", {j(kP, kQ, Verdict::left), j(kQ, kR, Verdict::equal)}, j(kR, kP, Verdict::left),
       std::vector<std::size_t>{0, 1}},
      {"a chain through a nowhere worse one", {j(kP, kQ, Verdict::left)}, j(kQ, kWorseP, Verdict::right),
       std::nullopt},
      {"preferring what the chain makes worse", {j(kWorseP, kQ, Verdict::left)}, j(kQ, kP, Verdict::left),
       std::vector<std::size_t>{0}},
      {"the grades alone are no earlier answer", {}, j(kWorseP, kP, Verdict::left), std::nullopt},
      {"hard to say decides nothing", {j(kP, kQ, Verdict::hard)}, j(kP, kQ, Verdict::right), std::nullopt},
      {"consistent answers", {j(kP, kQ, Verdict::left), j(kQ, kR, Verdict::left)}, j(kP, kR, Verdict::left),
       std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(contradicted(c.earlier, c.now), c.used) << c.what;
}

// The same values weighed against each other count as the same question, whatever the two
// share elsewhere.
TEST(Verdicts, TheSameTradeOffWithOtherSharedValues) {
  const Judgement asked = j({1, 3, 2}, {2, 1, 2}, Verdict::left);
  EXPECT_EQ(tradeOffMatch(asked, {1, 3, 5}, {2, 1, 5}), Match::same);
  EXPECT_EQ(tradeOffMatch(asked, {2, 1, 4}, {1, 3, 4}), Match::swapped);
  EXPECT_EQ(tradeOffMatch(asked, {1, 3, 4}, {2, 1, 5}), Match::none);
  EXPECT_EQ(tradeOffMatch(asked, {1, 2, 2}, {2, 1, 2}), Match::none);
  EXPECT_EQ(contradicted({asked}, j({2, 1, 5}, {1, 3, 5}, Verdict::left)), std::vector<std::size_t>{0});
}

TEST(Verdicts, StandingAlongAChain) {
  const std::vector<Judgement> said{j(kP, kQ, Verdict::equal), j(kQ, kR, Verdict::left)};
  EXPECT_EQ(standingOf(said, kP, kR).standing, Standing::better);
  EXPECT_EQ(standingOf(said, kQ, kP).standing, Standing::atLeast);
  EXPECT_EQ(standingOf(said, kR, kP).standing, Standing::unknown);
  EXPECT_EQ(standingOf(said, kP, kWorseP).standing, Standing::atLeast);  // nowhere worse
}

// A take-back voids the events before it, never the choice's start; the values of an
// imagined alternative are read back as grades, the longest scale value first.
TEST(RecordRead, TakeBacksAndImaginedValues) {
  const std::string record =
      "t\tkelvora\tchoice\tstart=new\n"
      "t\tkelvora2\tpair\tfirst=A\tsecond=B\n"
      "t\tkelvora5\tquestion\tnumber=1\n"
      "t\tkelvora5\ttakeback\twhat=answer\tvoids=1\n"
      "t\tkelvora5\tquestion\tnumber=2\n"
      "t\tkelvora5\ttakeback\twhat=pair\tvoids=9\n"
      "t\tkelvora2\tpair\tfirst=A\tsecond=C\n";
  std::vector<std::string> names;
  for (const RecordEvent& e : lastChoiceEvents(recordEvents(record))) names.push_back(e.name + e["second"]);
  EXPECT_EQ(names, (std::vector<std::string>{"choice", "pairC"}));

  const std::vector<ScaleWords> criteria{{"Rent", {"low", "low; or not"}}, {"Space", {"big", "small"}}};
  EXPECT_EQ(gradesOfWords("Rent: low; or not; Space: small", criteria), (Grades{2, 2}));
  EXPECT_EQ(gradesOfWords("Rent: low; Space: big", criteria), (Grades{1, 1}));
  EXPECT_EQ(gradesOfWords("Rent: high; Space: big", criteria), (Grades{0, 1}));
}

}  // namespace
