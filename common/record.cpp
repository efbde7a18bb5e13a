#include "record.h"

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
  std::time_t t = static_cast<std::time_t>(time);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&t));
  return std::string(stamp) + '\t' + programName(runningProgram()) + '\t' + event.text + '\n';
}

void writeLog(const LogEvent& event) {
  if (!recordingWanted()) return;
  // A record that cannot be written does not stop the choice.
  pc::append_file(kLogFile, logLine(event, static_cast<long long>(std::time(nullptr))));
}

void writeLog(const std::vector<LogEvent>& events) {
  for (const LogEvent& event : events) writeLog(event);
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
