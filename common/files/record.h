#pragma once
// The decision record, kelvora.log in the problem folder: what the user chose and answered
// and what the stages made of it, one event a line, for people and for tools alike.
//
// A line is made of fields separated by tabs: the time (UTC, 2026-12-24T08:15:00Z), the
// program, the event, then one name=value field for each detail. Values are UTF-8 and hold
// no tab and no line end. Each line is appended whole, so a program killed at any moment
// leaves a record that reads to its last whole event. KELVORA_LOG=off writes none.

#include <string>
#include <string_view>
#include <vector>

#include "problem.h"

constexpr const char* kLogFile = "kelvora.log";
// A session adds a few KB to the record: this is years of use, and still read at once.
constexpr std::size_t kMaxRecordFile = 64u << 20;

struct LogEvent {
  std::string text;  // the event's name, then "\tname=value" for each field

  // Text of the problem files (code page 866): trailing blanks and line end dropped.
  LogEvent& add(std::string_view name, std::string_view pcText);
  LogEvent& add(std::string_view name, int value);
};

LogEvent logEvent(std::string_view name);

// The record and the key recording are wanted (KELVORA_LOG is not "off").
bool recordingWanted();
// Appends the event with the time and the running program's name; nothing when unwanted.
void writeLog(const LogEvent& event);
void writeLog(const std::vector<LogEvent>& events);
// The line writeLog appends, for a given time (seconds since 1970).
std::string logLine(const LogEvent& event, long long time);

// Words of the problem, still in code page 866: an alternative's name without its line end,
// a criterion's name, the scale value of a grade ("grade 7" when the scale has none), and
// both as "Rent: up to 700 a month".
std::string alternativeName(const Alternative& a);
std::string criterionName(int c);
std::string scaleValue(int c, int grade);
std::string criterionValue(int c, int grade);
