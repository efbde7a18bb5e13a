#include "record.h"

#include <chrono>
#include <cstdio>

#include "pc.h"

namespace {

const char* programName(Program program) {
  switch (program) {
    case Program::kelvora: return "kelvora";
    case Program::kelvora1: return "kelvora1";
    case Program::kelvor02: return "kelvor02";
    case Program::kelvora2: return "kelvora2";
    case Program::kelvora3: return "kelvora3";
    case Program::kelvora4: return "kelvora4";
    case Program::kelvora5: return "kelvora5";
    case Program::kelvhelp: return "kelvhelp";
  }
  return "kelvora";
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.remove_suffix(1);
  return text;
}

}  // namespace

LogEvent logEvent(std::string_view name) { return LogEvent{std::string(name)}; }

LogEvent& LogEvent::add(std::string_view name, std::string_view pcText) {
  // utf8_of_cp866 turns tabs and line ends into blanks, so a value never splits a line.
  text += '\t';
  text += name;
  text += '=';
  text += pc::utf8_of_cp866(trimmed(pcText));
  return *this;
}

LogEvent& LogEvent::add(std::string_view name, int value) { return add(name, std::to_string(value)); }

bool recordingWanted() {
  return pc::environment_variable("KELVORA_LOG") != "off";
}

namespace {

// What each line of a time begins with: the time and the running program.
std::string lineStart(long long time) {
  // The calendar worked out here: gmtime and strftime read the local time zone's file first,
  // which a UTC stamp never needs.
  using namespace std::chrono;
  const sys_seconds at{seconds{time}};
  const sys_days day = floor<days>(at);
  const year_month_day date{day};
  const hh_mm_ss clock{at - day};
  char stamp[80];
  std::snprintf(stamp, sizeof stamp, "%04d-%02u-%02uT%02d:%02d:%02dZ\t", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return stamp + std::string(programName(runningProgram())) + '\t';
}

}  // namespace

std::string logLine(const LogEvent& event, long long time) { return lineStart(time) + event.text + '\n'; }

void writeLog(const LogEvent& event) { writeLog(std::vector<LogEvent>{event}); }

void writeLog(const std::vector<LogEvent>& events) {
  // Counted even when silent: a take-back knows how many events it cancels.
  if (events.empty() || !pc::count_record_events(events.size()) || !recordingWanted()) return;
  const std::string start = lineStart(pc::calendar_seconds());
  std::string lines;
  for (const LogEvent& event : events) lines += start + event.text + '\n';
  // One append for them all; a record that cannot be written does not stop the choice.
  pc::append_file(kLogFile, lines);
}

std::string alternativeName(const Alternative& a) { return std::string(trimmed(a.name)); }

std::string criterionName(int c) {
  if (c < 0 || c >= kMaxCriteria) return "?";
  return std::string(trimmed(criteria[c].name));
}

std::string scaleValue(int c, int grade) {
  std::string value(trimmed(c >= 0 && c < kMaxCriteria ? scaleText(criteria[c], grade) : ""));
  return value.empty() ? "grade " + std::to_string(grade) : value;
}

std::string criterionValue(int c, int grade) { return criterionName(c) + ": " + scaleValue(c, grade); }
