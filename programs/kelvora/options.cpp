#include "options.h"

#include <string_view>

#include "record.h"

const char* const kUsage =
    "usage: kelvora [--report [--html | --json] [FILE] | --resume [FILE]]\n"
    "  --report [FILE]  tells the story of the last choice in the decision record\n"
    "                   (kelvora.log) as Markdown on standard output; with --html as\n"
    "                   one web page with pictures, with --json as data\n"
    "  --resume [FILE]  plays the key script of the last session (kelvora.keys), then\n"
    "                   goes on from the keyboard where it ends\n";

Options parseOptions(int argc, const char* const* argv) {
  Options options;
  if (argc <= 1) return options;
  const std::string_view option = argv[1];
  if (option == "--help" || option == "-h") options.mode = Options::Mode::help;
  else if (option == "--report") options.mode = Options::Mode::report, options.file = kLogFile;
  else if (option == "--resume") options.mode = Options::Mode::resume, options.file = kKeysFile;
  else options.error = "unknown option " + std::string(option);
  int next = 2;
  if (options.mode == Options::Mode::report && argc > next) {
    const std::string_view format = argv[next];
    if (format == "--html") options.format = ReportFormat::html, ++next;
    else if (format == "--json") options.format = ReportFormat::json, ++next;
  }
  if (argc > next && options.error.empty()) {
    if (options.mode == Options::Mode::help || argc > next + 1) options.error = "too many arguments";
    else options.file = argv[next], options.fileNamed = true;
  }
  if (!options.error.empty()) options.mode = Options::Mode::wrong;
  return options;
}
