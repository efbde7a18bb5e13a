/*
 * Feeds parseOptions a table of command lines and compares the mode, report format and file name
 * it returns with those expected.
 */
#include "options.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The report's format comes right after --report; the record after that.
TEST(Options, TheReportsFormatAndRecord) {
  const struct {
    std::vector<const char*> args;
    Options::Mode mode;
    ReportFormat format;
    // With --report and no record named, kelvora.log is expected.
    const char* file;
  } cases[] = {
      {{"--report"}, Options::Mode::report, ReportFormat::markdown, "kelvora.log"},
      {{"--report", "old.log"}, Options::Mode::report, ReportFormat::markdown, "old.log"},
      {{"--report", "--html"}, Options::Mode::report, ReportFormat::html, "kelvora.log"},
      {{"--report", "--json", "old.log"}, Options::Mode::report, ReportFormat::json, "old.log"},
      {{"--report", "--html", "a.log", "b.log"}, Options::Mode::wrong, ReportFormat::html, "kelvora.log"},
      {{"--resume", "s.keys"}, Options::Mode::resume, ReportFormat::markdown, "s.keys"},
  };
  for (const auto& c : cases) {
    // The program's name takes index 0, so the options start at 1 as in main.
    std::vector<const char*> argv{"kelvora"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const Options o = parseOptions(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(o.mode, c.mode) << c.args.size();
    // A refused command line is judged by its mode alone: the html and kelvora.log in the row with
    // two records are not compared.
    if (o.mode == Options::Mode::wrong) continue;
    EXPECT_EQ(o.format, c.format) << c.args.size();
    EXPECT_EQ(o.file, c.file);
  }
}

}  // namespace
