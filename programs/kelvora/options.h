#pragma once
// The command line of the main program.

#include <string>

#include "report.h"

constexpr const char* kKeysFile = "kelvora.keys";

struct Options {
  enum class Mode { choose, report, resume, help, wrong } mode = Mode::choose;
  std::string file;   // the record to report on, or the key script to resume
  bool fileNamed = false;  // on the command line, not the default
  ReportFormat format = ReportFormat::markdown;
  std::string error;  // for a wrong command line
};

// kelvora [--report [--html | --json] [FILE] | --resume [FILE] | --help]
Options parseOptions(int argc, const char* const* argv);
extern const char* const kUsage;
