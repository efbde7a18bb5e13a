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
