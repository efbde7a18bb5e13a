#include "record.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "fixture.h"

namespace {

TEST_F(InSandbox, LineIsTimeProgramEventAndFields) {
  setRunningProgram(Program::kelvora3);
  const LogEvent event = logEvent("pair").add("first", "Elm Court  \n").add("rank", 3);
  EXPECT_EQ(logLine(event, 86400 + 3661), "1970-01-02T01:01:01Z\tkelvora3\tpair\tfirst=Elm Court\trank=3\n");
}

TEST_F(InSandbox, StampIsTheUtcCalendarWhateverTheZone) {
  setenv("TZ", "Pacific/Chatham", 1);
  const struct {
    long long time;
    const char* stamp;
  } cases[] = {
      {0, "1970-01-01T00:00:00Z"},           {951782400, "2000-02-29T00:00:00Z"},
      {1709251199, "2024-02-29T23:59:59Z"},  {4107542400, "2100-03-01T00:00:00Z"},
      {-1, "1969-12-31T23:59:59Z"},
  };
  for (const auto& c : cases) EXPECT_EQ(logLine(logEvent("end"), c.time).substr(0, 20), c.stamp) << c.time;
  unsetenv("TZ");
}

TEST_F(InSandbox, ValuesAreUtf8WithoutTabsOrLineEnds) {
  const struct {
    const char* value;
    const char* field;
  } cases[] = {
      // Code page 866 "Дом" and "сад" around a tab, a CR inside: a value never splits a line.
      {"\x84\xae\xac\t\xe1\xa0\xa4\r!\n", "name=Дом сад !"},
      // A line end of CR alone goes with the blanks at the end.
      {"Elm Court\r", "name=Elm Court"},
  };
  for (const auto& c : cases) EXPECT_EQ(logEvent("alternative").add("name", c.value).text, std::string("alternative\t") + c.field);
}

TEST_F(InSandbox, ScaleValuesAndGradesWithoutOne) {
  std::strcpy(criteria[1].name, "Rent\n");
  std::strcpy(criteria[1].scale[0], "cheap\n");
  EXPECT_EQ(criterionValue(1, 1), "Rent: cheap");
  EXPECT_EQ(criterionValue(1, 7), "Rent: grade 7");
  EXPECT_EQ(scaleValue(12, 1), "grade 1");
}

TEST_F(InSandbox, EventsAppendWholeLinesUnlessTurnedOff) {
  writeLog(logEvent("first"));
  writeLog(std::vector<LogEvent>{logEvent("second"), logEvent("third")});
  setenv("KELVORA_LOG", "off", 1);
  writeLog(logEvent("hidden"));
  unsetenv("KELVORA_LOG");
  const std::string log = box.read(kLogFile);
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 3);
  EXPECT_NE(log.find("\tkelvora\tthird\n"), std::string::npos);
  EXPECT_EQ(log.find("hidden"), std::string::npos);
}

TEST_F(InSandbox, ARecordInPlaceOfAFifoIsNotWritten) {
  ASSERT_EQ(mkfifo(box.path(kLogFile).c_str(), 0600), 0);
  EXPECT_FALSE(pc::append_file(kLogFile, "line\n"));
}

}  // namespace
