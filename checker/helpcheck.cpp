/*
 * Looks up each help section that the programs open by a fixed key and turns what the loading
 * noted into findings. Only the trace of loadSection is used; the text it loads is not looked at.
 */
#include "helpcheck.h"

#include <array>

#include "helptext.h"

namespace {

// The finding about a section that is too long spells out "five pages of seven", so its words must
// change along with these two constants.
constexpr int kHelpLinesShown = kHelpPages * kHelpPageLines;

struct HelpNeed {
  const char* key;
  const char* where;
};
constexpr std::array<HelpNeed, 4> kHelpSections{{{"00000", "the introduction at start"},
                                                 {"hlpA2", "F1 in the best-pair selection"},
                                                 {"hlpA3", "F1 in the disadvantage ranking"},
                                                 {"hlpA5", "F1 in the comparison"}}};

}  // namespace

void checkHelp(Checker& check, const std::string& text) {
  for (const HelpNeed& need : kHelpSections) {
    // A new trace for each section, so that nothing noted for one is told of the next.
    HelpTrace trace;
    loadSection(text, need.key, &trace);
    const std::string section = std::string("the section ") + need.key + " (" + need.where + ")";
    // Line numbers start at 1, so 0 means that the key was not found, and the other notes have
    // nothing to tell.
    if (!trace.opening) {
      check.add(kHelpFile, 0, section + " is missing: its help page is empty",
                std::string("add it: a line beginning with ") + need.key + ", the text, and a line beginning with " +
                    need.key + " again");
      continue;
    }
    if (!trace.closing)
      check.add(kHelpFile, trace.opening, section + " is not closed: the help shows the lines up to the end of the file",
                std::string("end it with a line beginning with ") + need.key);
    for (int line : trace.runOn)
      check.add(kHelpFile, line,
                "the line has more than " + std::to_string(kHelpLineCut - 1) +
                    " characters: the help window cuts it and runs the next line on after it",
                "break it into lines of at most " + std::to_string(kHelpLineCut - 1) + " characters");
    if (trace.firstDropped)
      check.add(kHelpFile, trace.firstDropped,
                section + " has more than " + std::to_string(kHelpLinesShown) +
                    " lines: the help shows five pages of seven, from this line on nothing is shown",
                "shorten the section to " + std::to_string(kHelpLinesShown) + " lines");
  }
}
