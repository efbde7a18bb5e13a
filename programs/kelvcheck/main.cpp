// kelvcheck: checks a problem folder as the programs will read it, makes a new one from the
// sample or from a table, or writes a problem as a table. Exit status 0 when all is well, 1
// when something is wrong, 2 when the folder or the table cannot be read (or made).

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "check.h"
#include "newfolder.h"
#include "pc.h"
#include "problem.h"
#include "problemfolder.h"
#include "table.h"
#include "wording.h"

namespace fs = std::filesystem;

namespace {

// kUnreadable also answers a command line that fits none of the usages, as the end of main shows.
constexpr int kFine = 0, kProblems = 1, kUnreadable = 2;
constexpr std::size_t kWidth = 79;

constexpr const char* kUsage =
    "usage: kelvcheck [DIR]                      check the problem in DIR (default: the current folder)\n"
    "       kelvcheck --new DIR                  make DIR a new problem folder from the sample\n"
    "       kelvcheck --from TABLE DIR [--force] make the problem in DIR from a table (CSV in UTF-8)\n"
    "       kelvcheck --table [DIR]              write the problem in DIR as a table\n";
// Criteria first: writeProblem lists its texts in this same order and other code picks a file by
// its index here, so swapping the two would write each text under the other's name.
constexpr const char* kProblemFiles[] = {kCriteriaFile, kAlternativesFile};

// Text from a file as it may be printed.
std::string shown(std::string_view text) { return pc::printable(text); }

// Cuts line ends and blanks from the end only; blanks in front stay, and a line of nothing else
// becomes "".
std::string trimmed(const char* line) {
  std::string s(line);
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

// Reads the global criteria and alternatives tables, so checkProblem must have filled them first;
// result gives how many entries of each count.
void showWhatIsRead(const CheckResult& result) {
  std::printf("\nThe programs will see %s and %s%s\n", plural(result.criteria, "criterion", "criteria").c_str(),
              plural(result.alternatives, "alternative", "alternatives").c_str(), result.criteria + result.alternatives ? ":" : ".");
  for (int j = 0; j < result.criteria; ++j) {
    const int values = scaleSize(criteria[j]);
    // Shows the ends of the scale: values low, mid and high give "3 values, low ... high". A
    // single value is shown alone, and a scale without values shows just the count.
    std::string scale = plural(values, "value", "values");
    if (values > 0) scale += ", " + trimmed(scaleText(criteria[j], 1));
    if (values > 1) scale += " ... " + trimmed(scaleText(criteria[j], values));
    std::printf("  criterion %2d    %-12s %s\n", j + 1, pc::screen_text_utf8(trimmed(criteria[j].name)).c_str(), pc::screen_text_utf8(scale).c_str());
  }
  for (int i = 0; i < result.alternatives; ++i) {
    std::string grades;
    for (int j = 0; j < result.criteria; ++j) {
      // A zero character means that no grade was read for this criterion. It is shown as '-', so
      // the later grades keep their places in the row.
      const char c = gradeCharacter(alternatives[i], j);
      grades += std::string(j ? " " : "") + (c ? c : '-');
    }
    std::printf("  alternative %2d  %-12s grades %s\n", i + 1, pc::screen_text_utf8(trimmed(alternatives[i].name)).c_str(),
                pc::screen_text_utf8(grades).c_str());
  }
}

// Leaves the process inside dir: checkProblem is given no path and reads the current folder. A
// relative path used after this call would therefore start from dir.
int check(const fs::path& dir) {
  // Both steps are needed, because a folder may let itself be entered but not listed, or the other
  // way round. The second is tried only when the first went well, so error holds the first
  // failure.
  std::error_code error = pc::list_folder(dir.c_str());
  if (!error) error = pc::enter_folder(dir.c_str());
  if (error) {
    std::fprintf(stderr, "kelvcheck: cannot read the folder %s: %s\n", pc::printable(dir.string()).c_str(),
                 error.message().c_str());
    return kUnreadable;
  }
  const CheckResult result = checkProblem();
  for (const Finding& finding : result.findings)
    for (const std::string& line : findingLines(finding, kWidth))
      std::printf("%s\n", shown(pc::screen_text_utf8(line)).c_str());
  if (result.findings.empty()) std::printf("No problems: the programs read these files as they are meant.\n");
  else std::printf("\n%zu %s.\n", result.findings.size(), result.findings.size() == 1 ? "problem" : "problems");
  // Shown after the findings too, so that the user can compare what is wrong with what was read in
  // spite of it.
  showWhatIsRead(result);
  return result.findings.empty() ? kFine : kProblems;
}

// The folder is built by makeProblemFolder, which leaves nothing half made; here its reason is
// printed, and each failure ends in status 2.
int makeNew(const fs::path& dir) {
  const std::string failure = makeProblemFolder(sampleFolder(), dir);
  if (!failure.empty()) {
    std::fprintf(stderr, "kelvcheck: %s\n", failure.c_str());
    return kUnreadable;
  }
  // This string hides the function shown for the rest of the body.
  const std::string shown = pc::printable(dir.string(), pc::Tabs::escape);
  std::string text = "A new problem in " + shown + ": the sample's " + kAlternativesFile + " (the alternatives), " +
                     kCriteriaFile + " (the criteria), " + kMenuFile + " (the menus) and " + kHelpFile +
                     " (the help pages). Edit the first two, check them with kelvcheck " + shown +
                     ", and start kelvora there.";
  // Broken at blanks, as the findings are, so that an 80-column terminal does not split words.
  while (text.size() > kWidth) {
    // The search starts at index 79, so a blank just there still lets a full 79 characters
    // through. With blanks at 70 and 82 the cut is 70: the line gets characters 0 to 69. A word
    // longer than the width has no blank to cut at and is cut hard at 79.
    std::size_t cut = text.rfind(' ', kWidth);
    if (cut == std::string::npos || cut == 0) cut = kWidth;
    std::printf("%s\n", text.substr(0, cut).c_str());
    // The blank at the cut is dropped, as the line break stands for it. After a hard cut inside a
    // word nothing is dropped. Either way text gets shorter, so the loop ends.
    text.erase(0, text[cut] == ' ' ? cut + 1 : cut);
  }
  std::printf("%s\n", text.c_str());
  return kFine;
}

std::string inFolder(const fs::path& dir, const std::string& name) { return (dir / name).string(); }

// Writes the problem's files, and the sample's menu and help texts where the folder has
// none, whole or not at all; "" or why not.
std::string writeProblem(const fs::path& dir, const TableRead& table, bool force) {
  // names and texts run side by side: the writer below gets an index i and takes texts[i] for
  // names[i], so whatever is added to one must be added to the other.
  std::vector<std::string> names{kProblemFiles[0], kProblemFiles[1]};
  std::vector<std::string> texts{table.criteriaText, table.alternativesText};
  // Tested before anything is written, and for both files, so one existing file is enough to
  // refuse the whole table.
  for (const std::string& name : names)
    if (!force && pc::file_exists(inFolder(dir, name).c_str()))
      return pc::printable(inFolder(dir, name)) + " is there already; nothing was written (--force replaces the problem files)";
  for (const char* name : kProblemFolderFiles) {
    // The two problem files are in names already, with the table's text. A menu or help file that
    // the folder has is left as it is, even with --force.
    if (std::find(names.begin(), names.end(), name) != names.end() || pc::file_exists(inFolder(dir, name).c_str())) continue;
    // A sample file that cannot be read is left out here and does not stop the problem files from
    // being written.
    if (auto text = pc::read_text_file(inFolder(sampleFolder(), name).c_str())) {
      names.push_back(name);
      texts.push_back(std::move(*text));
    }
  }
  // The names makeFilesWhole may overwrite. Without --force it gets an empty list, so it refuses
  // again a problem file that appeared since the test above.
  const std::vector<std::string> replaced{kProblemFiles[0], kProblemFiles[1]};
  return makeFilesWhole(
      dir, names,
      [&](std::size_t i, const fs::path& to) -> std::string {
        // to is a temporary path chosen by makeFilesWhole; the message names the file's final
        // place instead, which is the one the user knows.
        if (pc::write_text_file(to.c_str(), texts[i])) return "";
        return "cannot write " + pc::printable(inFolder(dir, names[i])) + " (is the disk full, or the folder not writable?)";
      },
      force ? replaced : std::vector<std::string>{});
}

// Runs in the order read, convert, write, check, and stops at the first stage that fails. Both
// paths are used before check enters dir, so relative ones still start from the folder the command
// was given in.
int makeFromTable(const char* tablePath, const fs::path& dir, bool force) {
  const pc::TextFileRead read = pc::read_text_file_checked(tablePath, kMaxTableBytes);
  if (!read.text) {
    std::fprintf(stderr, "kelvcheck: %s\n", read.error.c_str());
    return kUnreadable;
  }
  const TableRead table = readTable(*read.text, fs::path(tablePath).filename().string());
  for (const Finding& slip : table.slips)
    for (const std::string& line : findingLines(slip, kWidth)) std::printf("%s\n", shown(line).c_str());
  // A single slip stops the table: all slips are printed, and the folder is not touched.
  if (!table.slips.empty()) {
    std::printf("\n%zu %s in %s; nothing was written.\n", table.slips.size(), table.slips.size() == 1 ? "problem" : "problems",
                shown(tablePath).c_str());
    return kProblems;
  }
  // Notes tell of characters replaced by a plain form. They do not stop the work and leave the
  // exit status alone.
  for (const Finding& note : table.notes)
    std::printf("%s %d:%d: %s\n", shown(note.file).c_str(), note.line, note.column, shown(note.what).c_str());
  if (const std::string failure = writeProblem(dir, table, force); !failure.empty()) {
    std::fprintf(stderr, "kelvcheck: %s\n", shown(failure).c_str());
    return kUnreadable;
  }
  std::printf("%s and %s made from %s.\n\n", shown(inFolder(dir, kProblemFiles[1])).c_str(), kProblemFiles[0],
              shown(tablePath).c_str());
  // The status is that of the finished folder, so a table without slips can still end in 1, for
  // instance over a menu file that was there before.
  return check(dir);
}

int writeTable(const fs::path& dir) {
  // Must come before the reads below, which use bare file names.
  if (const std::error_code error = pc::enter_folder(dir.c_str())) {
    std::fprintf(stderr, "kelvcheck: cannot read the folder %s: %s\n", shown(dir.string()).c_str(), error.message().c_str());
    return kUnreadable;
  }
  // The texts read here are dropped: this only tells a file that cannot be read, with its reason,
  // before checkProblem reads the problem.
  for (const char* name : kProblemFiles)
    if (const pc::TextFileRead read = pc::read_text_file_checked(name); !read.text) {
      std::fprintf(stderr, "kelvcheck: %s\n", read.error.c_str());
      return kUnreadable;
    }
  const CheckResult result = checkProblem();
  // Criteria with neither name nor values are cut from the end only; one between two others keeps
  // its column, so the grades stay under the right criteria.
  int m = criteriaCount;
  while (m > 0 && trimmed(criteria[m - 1].name).empty() && scaleSize(criteria[m - 1]) == 0) --m;  // a trailing empty line
  std::fputs(shown(tableOf(m, result.alternatives)).c_str(), stdout);
  // Findings in other files, such as the menus, have no bearing on the table and do not change the
  // status.
  const auto slips = std::count_if(result.findings.begin(), result.findings.end(), [](const Finding& f) {
    return f.file == kProblemFiles[0] || f.file == kProblemFiles[1];
  });
  if (slips == 0) return kFine;
  // Goes to stderr, because stdout carries the table and may be redirected into a file.
  std::fprintf(stderr, "kelvcheck: the problem files have %s (kelvcheck %s tells them); the table holds what the programs read\n",
               slips == 1 ? "a problem" : "problems", shown(dir.string()).c_str());
  return kProblems;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return kFine;
  }
  if (argc == 3 && std::strcmp(argv[1], "--new") == 0) return makeNew(argv[2]);
  // The folder is optional here, while --new and --from need theirs.
  if ((argc == 2 || argc == 3) && std::strcmp(argv[1], "--table") == 0) return writeTable(argc == 3 ? argv[2] : ".");
  if ((argc == 4 || argc == 5) && std::strcmp(argv[1], "--from") == 0) {
    // With five arguments the last must be --force; any other word falls through to the usage text
    // below.
    const bool force = argc == 5 && std::strcmp(argv[4], "--force") == 0;
    if (argc == 4 || force) return makeFromTable(argv[2], argv[3], force);
  }
  // --force is also taken in front of --from, which moves the table and the folder one place on.
  if (argc == 5 && std::strcmp(argv[1], "--force") == 0 && std::strcmp(argv[2], "--from") == 0)
    return makeFromTable(argv[3], argv[4], true);
  // One argument that begins with '-' is taken for a mistyped option and not for a folder; a
  // folder of such a name can be given as ./-name.
  if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
    std::fputs(kUsage, stderr);
    return kUnreadable;
  }
  return check(argc == 2 ? argv[1] : ".");
}
