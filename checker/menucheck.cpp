/*
 * Looks up each menu by its key, as the programs do, and compares its entries with the number the
 * menu needs. Two views of the line are used: the line as written, for its length, and the text
 * findMenuText put in the buffer, for the entries.
 */
#include "menucheck.h"

#include <array>
#include <string_view>

#include "menutext.h"
#include "textread.h"
#include "wording.h"

namespace {

constexpr std::size_t kMenuItemShown = 29;

struct MenuNeed {
  const char* key;
  const char* menu;
  int items;
};
constexpr std::array<MenuNeed, 4> kMenus{{{"10100", "the menu bar", 3},
                                          {"10200", "the pull-down of bar entry 1", 6},
                                          {"10300", "the pull-down of bar entry 2", 2},
                                          {"10400", "the pull-down of bar entry 3", 2}}};

}  // namespace

void checkMenus(Checker& check, const std::string& text) {
  const auto lines = partsOf(text, '\n');
  for (const MenuNeed& need : kMenus) {
    // Cleared for each menu, so that no entries are left from the one before.
    std::array<char, kMenuTextSize> menu{};
    int line = 0;
    const std::string entries = plural(need.items, "entry", "entries");
    if (findMenuText(text, need.key, menu.data(), &line) != kMenuTextFound) {
      check.add(kMenuFile, 0,
                std::string("the key ") + need.key + " is missing: " + need.menu +
                    " gets the text of the menu before it, or none",
                std::string("add a line beginning with ") + need.key + ", and after it a line of " + entries +
                    " separated by commas");
      continue;
    }
    // line counts from 1 and the vector from 0. The length is taken here because the buffer has no
    // room for what is lost.
    const std::string_view written = lines[static_cast<std::size_t>(line) - 1];
    if (written.size() > kMenuTextMost)
      check.add(kMenuFile, line, "the line has more than " + std::to_string(kMenuTextMost) + " characters: the rest is lost",
                "shorten the entries");
    // Split from the buffer, so entries past the cut of a line that is too long are missing here
    // as well.
    const std::vector<std::string_view> given = partsOf(menu.data(), ',');
    if (static_cast<int>(given.size()) != need.items)
      check.add(kMenuFile, line,
                need.menu + std::string(" needs ") + entries + " separated by commas, but the line gives " +
                    std::to_string(given.size()) +
                    (given.size() < static_cast<std::size_t>(need.items) ? ": the missing ones cannot be chosen"
                                                                           : ": the extra ones do nothing"),
                "write " + entries + ", as the sample does");
    for (std::string_view entry : given)
      if (entry.size() > kMenuItemShown) {
        check.add(kMenuFile, line, "the entry " + inQuotes(entry) + " is cut to " + std::to_string(kMenuItemShown) + " characters",
                  "shorten it");
        // One finding for each menu is enough: further entries that are too long are not listed.
        break;
      }
  }
}
