// The decision record of whole sessions on the sample problem.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "report.h"
#include "session.h"

namespace {

std::string fixture(const std::string& name) {
  return kt::readFile(std::string(KELVORA_SOURCE_DIR) + "/tests/kelvora/" + name);
}

using kt::linesOf;

const std::regex kTime(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)");

// Every line whole: a time, a program, an event.
void expectWholeLines(const std::string& log) {
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), '\n');
  for (const std::string& line : linesOf(log)) {
    const auto tab = line.find('\t');
    EXPECT_TRUE(std::regex_match(line.substr(0, tab), kTime)) << line;
    EXPECT_GE(std::count(line.begin(), line.end(), '\t'), 2) << line;
  }
}

// The choice of choice.keys: pairs by the user and by the system, every kind of answer, an
// alternative kept and dropped later, a comparison that proves nothing either way, an
// adjustment, and a dominance it brings about.
TEST(DecisionRecord, WholeChoiceEventByEvent) {
  kt::Sandbox box;
  box.copyData();
  auto result = kt::runSession(box, "kelvora", {}, fixture("choice.keys"));
  ASSERT_EQ(result.status, 0) << result.err;

  const std::string log = box.read("kelvora.log");
  expectWholeLines(log);
  const auto lines = linesOf(log);
  const auto expected = linesOf(fixture("choice.log"));
  for (std::size_t i = 0; i < std::min(lines.size(), expected.size()); ++i)
    EXPECT_EQ(lines[i].substr(lines[i].find('\t') + 1), expected[i]) << "event " << i + 1;
  EXPECT_EQ(lines.size(), expected.size());
}

TEST(DecisionRecord, ReportTellsTheStoryOfTheChoice) {
  kt::Sandbox box;
  box.copyData();
  ASSERT_EQ(kt::runSession(box, "kelvora", {}, fixture("choice.keys")).status, 0);
  auto report = kt::runSession(box, "kelvora", {"--report"}, "");
  EXPECT_EQ(report.status, 0) << report.err;
  EXPECT_EQ(report.out, fixture("choice_report.md"));
}

// Rounds 1 to 3 of the sample choice: Park View proven worse than Elm Court and kept.
const std::string kUpToAKeep =
    "Enter Left Enter Down Ins Up Ins F10 \"6\" \"1\" F10 \"n\" Right Enter Enter Down Enter \"y\" "
    "F5 F10 F5 F10 \"n\" Up Enter \"1\" \"y\" Enter Enter \"y\" F10 F10 \"n\" Enter Enter \"n\" ";

// Park View compared again with the first question answered the other way: the record
// notes the contradiction as it happens, and the report tells the keep, the contradiction
// with both answers, and the drop, in order.
TEST(DecisionRecord, AContradictingAnswerIsNotedAndTold) {
  kt::Sandbox box;
  box.copyData();
  const std::string keys = kUpToAKeep + "F10 F10 \"n\" Right Enter Enter Enter \"y\" F7 Esc";
  ASSERT_EQ(kt::runSession(box, "kelvora", {}, keys).status, 0);
  const std::string log = box.read("kelvora.log");
  EXPECT_NE(log.find("\tkelvora5\tcontradiction\tround=4\tnumber=1\tkind=same question\tearlier=round 3 question 1\n"),
            std::string::npos)
      << log;
  const std::string story = kt::runSession(box, "kelvora", {"--report"}, "").out;
  for (const char* told :
       {"**Outcome:** Park View was proven worse than Elm Court, but you kept it.",
        "In round 3 your answers had already proven Park View worse than Elm Court, and you kept it then; round 4 compared "
        "them again. Park View was proven worse by your answers. Some answers of this round contradict earlier ones (see "
        "Contradictions).",
        "- In round 4, question 1, you preferred \u201cPark View, but with Elm Court's Commute (15 to 30 minutes)\u201d "
        "(right) to \u201cElm Court, but with Park View's Quiet (very quiet)\u201d (left); but earlier you had answered "
        "the same question the other way:\n  - in round 3, question 1, you preferred \u201cElm Court, but with Park "
        "View's Quiet (very quiet)\u201d (left) to \u201cPark View, but with Elm Court's Commute (15 to 30 "
        "minutes)\u201d (right).\n"})
    EXPECT_NE(story.find(told), std::string::npos) << told << "\n" << story;
}

// The contradicting answer taken back (F5) and given as before: the contradiction goes with it.
TEST(DecisionRecord, AContradictionTakenBackIsGone) {
  kt::Sandbox box;
  box.copyData();
  ASSERT_EQ(kt::runSession(box, "kelvora", {}, kUpToAKeep + "F10 F10 \"n\" Right Enter F5 Enter Enter \"y\" F7 Esc").status, 0);
  ASSERT_NE(box.read("kelvora.log").find("\tcontradiction\t"), std::string::npos);
  const std::string story = kt::runSession(box, "kelvora", {"--report"}, "").out;
  EXPECT_NE(story.find("None of your answers contradicts an earlier one."), std::string::npos) << story;
  EXPECT_NE(story.find("### Park View left in round 4, against Elm Court"), std::string::npos) << story;
}

// A drop taken back and answered the other way: the report tells the choice as it went,
// Riverside kept, not dropped.
TEST(DecisionRecord, TheReportTellsATakenBackDropAsItFinallyWent) {
  kt::Sandbox box;
  box.copyData();
  const std::string keys =
      "Enter Left Enter Down Ins Up Ins F10 \"6\" \"1\" F10 \"n\" Right Enter Enter Down Enter \"y\" Bksp \"n\" F7 Esc";
  ASSERT_EQ(kt::runSession(box, "kelvora", {}, keys).status, 0);
  ASSERT_NE(box.read("kelvora.log").find("\ttakeback\twhat=drop\t"), std::string::npos);
  const std::string story = kt::runSession(box, "kelvora", {"--report"}, "").out;
  EXPECT_NE(story.find("**Outcome:** Riverside was proven worse than Elm Court, but you kept it."), std::string::npos)
      << story;
  EXPECT_NE(story.find("None left yet."), std::string::npos) << story;
  EXPECT_EQ(story.find("and left."), std::string::npos) << story;
}

TEST(DecisionRecord, ReportWithoutARecordSaysSo) {
  kt::Sandbox box;
  auto report = kt::runSession(box, "kelvora", {"--report", "other.log"}, "");
  EXPECT_EQ(report.status, 1);
  EXPECT_EQ(report.err, "kelvora: cannot read other.log: No such file or directory\n");
  EXPECT_EQ(kt::runSession(box, "kelvora", {"--remuse"}, "").status, 2);
}

// F7 on each stage screen stops the choice; the record says where, and the choice stays in
// progress for the next start.
TEST(DecisionRecord, EveryStageRecordsAStopForTheMenu) {
  const struct {
    const char* keys;
    const char* stop;
  } cases[] = {
      {"F7", "\tkelvora2\tstop\treason=menu\n"},
      {"F10 F7", "\tkelvora3\tstop\treason=menu\n"},
      {"F10 F10 \"n\" F7", "\tkelvora5\tstop\treason=menu\n"},
  };
  for (const auto& c : cases) {
    kt::Sandbox box;
    box.copyData();
    auto result = kt::runSession(box, "kelvora", {}, std::string("Enter Left Enter ") + c.keys + " Esc");
    ASSERT_EQ(result.status, 0) << c.keys << result.err;
    const std::string log = box.read("kelvora.log");
    EXPECT_NE(log.find(c.stop), std::string::npos) << c.keys << "\n" << log;
    EXPECT_NE(log.find("\tkelvora\tend\n"), std::string::npos) << c.keys;
    EXPECT_EQ(lastChoiceState(log), true) << c.keys;
  }
}

TEST(DecisionRecord, KilledStageLeavesAReadableRecord) {
  kt::Sandbox box;
  box.copyData();
  // Killed while the comparison waits on its first question.
  const std::string series = "\tkelvora5\tseries\tleft=Elm Court\tright=Riverside\n";
  auto result = kt::runSessionUntil(box, "kelvora", {}, "Enter Left Enter F10 F10 \"n\" @sleep 20000 Enter",
                                    [&] { return box.read("kelvora.log").find(series) != std::string::npos; });
  EXPECT_EQ(result.status, 128 + SIGKILL);
  const std::string log = box.read("kelvora.log");
  expectWholeLines(log);
  EXPECT_NE(log.find(series), std::string::npos);
}

TEST(DecisionRecord, TurnedOffThereIsNone) {
  kt::Sandbox box;
  box.copyData();
  auto result = kt::runSession(box, "kelvora", {}, fixture("choice.keys"), {"KELVORA_LOG=off"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_FALSE(box.exists("kelvora.log"));
  EXPECT_FALSE(box.exists("kelvora.keys"));
}

}  // namespace
