#include "record.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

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
  const char* setting = std::getenv("KELVORA_LOG");
  return !setting || std::string_view(setting) != "off";
}

std::string logLine(const LogEvent& event, long long time) {
  const std::time_t t = static_cast<std::time_t>(time);
  std::tm utc{};
  gmtime_r(&t, &utc);
  // Formatted by hand: strftime would read the local time zone, which a UTC stamp never needs.
  char stamp[80];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02dT%02d:%02d:%02dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
  return std::string(stamp) + '\t' + programName(runningProgram()) + '\t' + event.text + '\n';
}

void writeLog(const LogEvent& event) { writeLog(std::vector<LogEvent>{event}); }

void writeLog(const std::vector<LogEvent>& events) {
  if (!recordingWanted() || events.empty()) return;
  const long long now = static_cast<long long>(std::time(nullptr));
  std::string lines;
  for (const LogEvent& event : events) lines += logLine(event, now);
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
