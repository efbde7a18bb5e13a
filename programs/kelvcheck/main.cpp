// kelvcheck: checks a problem folder as the programs will read it, or makes a new one from
// the sample. Exit status 0 when all is well, 1 when something is wrong, 2 when the folder
// cannot be read (or made).

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "check.h"
#include "newfolder.h"
#include "pc.h"
#include "problem.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFine = 0, kProblems = 1, kUnreadable = 2;
constexpr std::size_t kWidth = 79;

constexpr const char* kUsage =
    "usage: kelvcheck [DIR]      check the problem in DIR (default: the current folder)\n"
    "       kelvcheck --new DIR  make DIR a new problem folder from the sample\n";

std::string trimmed(const char* line) {
  std::string s(line);
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

void showWhatIsRead(const CheckResult& result) {
  std::printf("\nThe programs will see %d %s and %d %s%s\n", result.criteria, result.criteria == 1 ? "criterion" : "criteria",
              result.alternatives, result.alternatives == 1 ? "alternative" : "alternatives",
              result.criteria + result.alternatives ? ":" : ".");
  for (int j = 0; j < result.criteria; ++j) {
    const int values = scaleSize(criteria[j]);
    std::string scale = std::to_string(values) + (values == 1 ? " value" : " values");
    if (values > 0) scale += ", " + trimmed(scaleText(criteria[j], 1));
    if (values > 1) scale += " ... " + trimmed(scaleText(criteria[j], values));
    std::printf("  criterion %2d    %-12s %s\n", j + 1, pc::screen_text_utf8(trimmed(criteria[j].name)).c_str(), pc::screen_text_utf8(scale).c_str());
  }
  for (int i = 0; i < result.alternatives; ++i) {
    std::string grades;
    for (int j = 0; j < result.criteria; ++j) {
      const char c = gradeCharacter(alternatives[i], j);
      grades += std::string(j ? " " : "") + (c ? c : '-');
    }
    std::printf("  alternative %2d  %-12s grades %s\n", i + 1, pc::screen_text_utf8(trimmed(alternatives[i].name)).c_str(),
                pc::screen_text_utf8(grades).c_str());
  }
}

int check(const fs::path& dir) {
  std::error_code error;
  fs::directory_iterator listing(dir, error);
  if (error || (fs::current_path(dir, error), error)) {
    std::fprintf(stderr, "kelvcheck: cannot read the folder %s: %s\n", pc::printable(dir.string()).c_str(),
                 error.message().c_str());
    return kUnreadable;
  }
  const CheckResult result = checkProblem();
  for (const Finding& finding : result.findings)
    for (const std::string& line : findingLines(finding, kWidth)) std::printf("%s\n", pc::screen_text_utf8(line).c_str());
  if (result.findings.empty()) std::printf("No problems: the programs read these files as they are meant.\n");
  else std::printf("\n%zu %s.\n", result.findings.size(), result.findings.size() == 1 ? "problem" : "problems");
  showWhatIsRead(result);
  return result.findings.empty() ? kFine : kProblems;
}

int makeNew(const fs::path& dir) {
  const std::string failure = makeProblemFolder(sampleFolder(), dir);
  if (!failure.empty()) {
    std::fprintf(stderr, "kelvcheck: %s\n", failure.c_str());
    return kUnreadable;
  }
  const std::string shown = pc::printable(dir.string(), pc::Tabs::escape);
  std::string text = "A new problem in " + shown +
                     ": the sample's kelvalt.dat (the alternatives), kelvattr.dat (the criteria), ruslat.dat (the "
                     "menus) and help.dat (the help pages). Edit the first two, check them with kelvcheck " +
                     shown + ", and start kelvora there.";
  // Broken at blanks, as the findings are, so that an 80-column terminal does not split words.
  while (text.size() > kWidth) {
    std::size_t cut = text.rfind(' ', kWidth);
    if (cut == std::string::npos || cut == 0) cut = kWidth;
    std::printf("%s\n", text.substr(0, cut).c_str());
    text.erase(0, text[cut] == ' ' ? cut + 1 : cut);
  }
  std::printf("%s\n", text.c_str());
  return kFine;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return kFine;
  }
  if (argc == 3 && std::strcmp(argv[1], "--new") == 0) return makeNew(argv[2]);
  if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
    std::fputs(kUsage, stderr);
    return kUnreadable;
  }
  return check(argc == 2 ? argv[1] : ".");
}
