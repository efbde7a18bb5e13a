// kelvora2 run headless through key scripts: the list, the pair it writes and its screens.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session.h"

namespace {

constexpr const char* kCriteria =
    "Monthly rent\n\nRent\n\ncheap\nfair\ndear\n\n"
    "Living area\n\nSpace\n\nlarge\nmedium\nsmall\n\n"
    "Way to work\n\nCommute\n\nshort\nmedium\nlong\n";

// n alternatives named Alt01, Alt02, ...
std::string alternativesFile(int n) {
  std::string text;
  for (int k = 1; k <= n; ++k) {
    const std::string name = (k < 10 ? "Alt0" : "Alt") + std::to_string(k);
    text += "The flat called " + name + "\n\n" + name + "\n\n" + std::to_string(k % 3 + 1) + " 2 " +
            std::to_string(3 - k % 3) + "\n\n";
  }
  return kt::dos(text);
}

std::string choice(int code, int first, int second) {
  return kt::dos(std::to_string(code) + "\n" + std::to_string(first) + "\n" + std::to_string(second) + "\n");
}

// Attributes of the list window's rows: blue on grey, under the bar, red, red under the bar.
constexpr uint8_t kPlain = 0x71, kBar = 0x17, kRed = 0x74, kRedBar = 0x47;

class Kelvora2 : public ::testing::Test {
 protected:
  void problem(int n) {
    box.write("kelvattr.dat", kt::dos(kCriteria));
    box.write("kelvalt1.dat", alternativesFile(n));
  }
  kt::RunResult run(const std::string& script) {
    auto result = kt::runSession(box, "kelvora2", {}, script);
    EXPECT_EQ(result.status, 0) << result.err;
    return result;
  }
  kt::Screen screen(const std::string& name) { return box.screen(name); }
  // The name on text row r of the list window, and the colour of its first cell.
  static std::string listName(const kt::Screen& s, int r) { return s.text(1 + r, 3, 5); }
  static uint8_t listColour(const kt::Screen& s, int r) { return s.attr[1 + r][2]; }
  kt::Sandbox box;
};

TEST_F(Kelvora2, EndingWritesTheCompletedPair) {
  struct {
    int n;
    const char* script;
    std::string written;
  } const cases[] = {
      {3, "F10", choice(0, 1, 2)},
      {3, "F7", choice(1, 1, 2)},
      {3, "Down Down Ins Up Up Ins F10", choice(0, 3, 1)},
      {3, "Down Ins Ins F10", choice(0, 2, 1)},  // the same one twice is one member
      {3, "Ins Down Ins Del Down Ins F10", choice(0, 1, 3)},
      {3, "Ins Down Ins Up Del Down Down Ins F7", choice(1, 2, 3)},  // DEL on first moves second up
      {3, "Ins Down Ins Down Ins F10", choice(0, 1, 2)},              // INS with both chosen changes nothing
      {3, "Down Down Ins F5 F10", choice(0, 3, 2)},
      {3, "Ins F5 F10", choice(0, 1, 2)},
      {3, "F5 Del Down Ins F10", choice(0, 1, 3)},
      {10, "Down Down Down Ins F5 F10", choice(0, 5, 4)},
      {10, "Up Up Down Ins F5 F10", choice(0, 10, 9)},
      // seven alternatives: the cursor never stands on the empty rows below them
      {7, "Up Ins Down Ins F10", choice(0, 7, 1)},
      {7, "Down Down Down Down Down Down Ins Down Ins F10", choice(0, 7, 1)},
      {2, "Esc \"x\" Enter F10", choice(0, 1, 2)},
  };
  for (const auto& c : cases) {
    problem(c.n);
    run(c.script);
    EXPECT_EQ(box.read("ke_choice"), c.written) << c.n << ": " << c.script;
  }
}

TEST_F(Kelvora2, TenAlternativesScrollAndWrap) {
  problem(10);
  run("@screen start Up @screen up Up @screen wrap Down @screen down Down @screen round F10");
  struct {
    const char* shot;
    const char* row1;
    const char* row9;
    int cursor;
  } const cases[] = {
      {"start", "Alt02", "Alt10", 1},  // drawn from the start: the last nine are shown
      {"up", "Alt01", "Alt09", 1},     // alternative 1 scrolls into view
      {"wrap", "Alt01", "Alt09", 9},
      {"down", "Alt02", "Alt10", 9},
      {"round", "Alt02", "Alt10", 1},  // wraps without scrolling back
  };
  for (const auto& c : cases) {
    const kt::Screen s = screen(c.shot);
    EXPECT_EQ(listName(s, 1), c.row1) << c.shot;
    EXPECT_EQ(listName(s, 9), c.row9) << c.shot;
    for (int r = 1; r <= 9; ++r) EXPECT_EQ(listColour(s, r), r == c.cursor ? kBar : kPlain) << c.shot << " row " << r;
  }
  const kt::Screen s = screen("start");
  EXPECT_EQ(s.attr[2][31], kBar) << "the bar is 30 cells wide";
  EXPECT_EQ(s.attr[2][32], kPlain);
  EXPECT_TRUE(s.text(2, 12, 6) == " 3 2 1") << s.row(2);
  EXPECT_TRUE(s.contains("There are 10 alternatives")) << "the hint names the count";
  EXPECT_EQ(s.text(13, 2, 31), "Choose two alternatives,please.") << "and keeps its first lines";
  EXPECT_EQ(s.text(14, 2, 27), " If You face difficulties -");
  EXPECT_TRUE(s.contains(" F1-Help  F2-Expand  F3-Status  F4-Command  F5-Auto F7-Menu   F10-Exit_to_rank "));
  EXPECT_TRUE(s.contains("You didn't choose yet no one alternative."));
  EXPECT_TRUE(s.contains("The flat called Alt02")) << "the description shows the first row";
}

TEST_F(Kelvora2, LongLinesStayInTheirRow) {
  // The third alternative, in the last text row: what it shows there, up to the last column
  // but one.
  struct {
    std::string name, grades, shown;
  } const cases[] = {
      {"A name far longer than ten", "1 2 3 " + std::string(50, '9'), " A name fa 1 2 3 " + std::string(15, '9') + " "},
      // tabs as the separators of the grades: the last one would pass the right frame
      {"Tabs", "3\t2\t2\t2\t1\t2", " Tabs      3   2       2       2 "},
      {"Ab\vcd", "1 2\f3", " Ab        1 2" + std::string(19, ' ')},
  };
  for (const auto& c : cases) {
    box.write("kelvattr.dat", kt::dos(kCriteria));
    box.write("kelvalt1.dat", alternativesFile(2) + kt::dos("Long\n\n" + c.name + "\n\n" + c.grades + "\n\n"));
    run("@screen long F7");
    const kt::Screen s = screen("long");
    EXPECT_EQ(listName(s, 1), "Alt01") << c.name << ": the last row did not scroll the list";
    EXPECT_EQ(s.text(4, 2, 33), c.shown) << c.name;
    std::string frame = "└";
    for (int col = 0; col < 33; ++col) frame += "─";
    EXPECT_EQ(s.text(5, 1, 35), frame + "┘") << c.name << ": the frame below it is whole";
  }
}

// Cells of the screens in screen coordinates: the text there and the colour of each of its cells.
TEST_F(Kelvora2, ScreensShowTheirTextsInTheirColours) {
  struct Cell {
    const char* shot;
    int row, column;
    std::string text;
    uint8_t attribute;
  };
  struct {
    int n;
    const char* script;
    std::vector<Cell> cells;
  } const cases[] = {
      {3,
       "@screen start Ins @screen one Down Ins @screen two F3 @screen status Esc F4 @screen commands Esc F7",
       {
           {"start", 0, 1, " 2 ", 0x47},
           {"start", 0, 4, " Description of Problem", 0x36},
           {"start", 0, 27, " TWO ALTERNATIVES SELECTION ", 0x47},
           {"start", 0, 55, " Choice The Best from two", 0x71},
           {"start", 1, 6, "┤ LIST of ALTERNATIVES ├", 0x74},
           {"start", 1, 36, "╔══╡ F2-DESCRIPTION of the ALTERNATIVE ╞═══╗", 0x17},
           {"start", 6, 1, "┌", 0x34},
           {"start", 7, 2, "Choose two alternatives,please.", 0x34},
           {"start", 8, 2, " If You face difficulties -    ", 0x17},
           {"start", 9, 2, "don't worry,please. Press F5.  ", 0x17},
           {"start", 11, 2, " There are 3 alternatives       ", 0x17},
           {"start", 12, 2, " There are 3 criteria          ", 0x17},
           {"start", 20, 1, "┌", 0x0E},
           {"start", 21, 2, " You didn't choose yet no one alternative. You can now select THE BEST one  ", 0x07},
           {"start", 22, 2, "alternative (as much as You think on the first glance).Use Up,Down,INS keys.", 0x07},
           {"start", 24, 0, " F1-Help  F2-Expand  F3-Status  F4-Command  F5-Auto F7-Menu   F10-Exit_to_rank ", 0x47},
           {"start", 24, 79, "█", 0x40},
           {"one", 7, 2, "Alt01   looks like 'The Best' ", 0x34},
           {"one", 21, 2, " You choosed only one of two the best alternatives. You can now select      ", 0x0E},
           {"one", 22, 2, "the second alternative for comparision. Use Up,Down,INS keys,please.        ", 0x0E},
           {"two", 21, 2, " You've choosed two alternatives. Now You can go to the next step (press F10", 0x74},
           {"two", 22, 2, "to go to ranking disadvantages) or change Your mind (use Up,Down,DEL keys)  ", 0x74},
           {"status", 1, 1, "╔═══════════════╡ STATUS OF STEADY-STATE ╞═════════════════╗", 0x5F},
           {"status", 2, 2, "    Now You have selected two best alternatives for ", 0x25},
           {"status", 3, 2, " pairwise comparision,one of which is", 0x25},
           {"status", 3, 39, "  Alt01   ", 0x74},
           {"status", 4, 2, " and as to You - this alternative is the best one ", 0x17},
           {"status", 7, 2, " choice using keys DEL and INS.                   ", 0x17},
           {"commands", 2, 2, "      You can now use different keys for managment     ", 0x5F},
           {"commands", 8, 2, "     Remember,please - The selected alternatives have  ", 0x5F},
           {"commands", 9, 2, "                 RED COLOR                             ", 0x74},
       }},
      {1,
       "@screen winner Enter",
       {
           {"winner", 0, 1, " 2 ", 0x47},
           {"winner", 0, 4, " Description of Problem -Two Alternatives Selection-Choice The Best ", 0x36},
           {"winner", 0, 72, " E N D ", 0x47},
           {"winner", 2, 2, " Alt01     2 2 2 ", 0x71},
           {"winner", 4, 1, "┌", 0x34},
           {"winner", 5, 2, "  YOU HAVE FINISHED THE CHOICE ", 0x17},
           {"winner", 9, 2, "  THIS IS THE BEST ALTERNATIVE  ", 0x74},
           {"winner", 10, 2, "                                ", 0x74},
           {"winner", 11, 2, "    The best wishes! Winner!    ", 0x74},
           {"winner", 12, 2, "      Welcome again.            ", 0x74},
           {"winner", 13, 2, "    Press any key, ppplease!    ", 0x74},
       }},
  };
  for (const auto& c : cases) {
    problem(c.n);
    run(c.script);
    for (const Cell& cell : c.cells) {
      const kt::Screen s = screen(cell.shot);
      int width = 0;  // in cells: one per UTF-8 glyph
      for (unsigned char ch : cell.text) width += (ch & 0xC0) != 0x80;
      EXPECT_EQ(s.text(cell.row, cell.column, width), cell.text) << cell.shot << " row " << cell.row;
      for (int i = 0; i < width; ++i)
        EXPECT_EQ(s.attr[cell.row][cell.column + i], cell.attribute)
            << cell.shot << " row " << cell.row << " column " << cell.column + i;
    }
  }
}

TEST_F(Kelvora2, ChosenRowsAreRedAndThePromptFollows) {
  problem(5);
  run("Ins @screen one Down Ins @screen two Down @screen away Up Del @screen dropped F7");
  const kt::Screen one = screen("one");
  EXPECT_EQ(listColour(one, 1), kRedBar);
  EXPECT_TRUE(one.contains("Alt01   looks like 'The Best'")) << one.row(9);
  EXPECT_TRUE(one.contains("You choosed only one of two the best alternatives."));
  const kt::Screen two = screen("two");
  EXPECT_EQ(listColour(two, 1), kRed);
  EXPECT_EQ(listColour(two, 2), kRedBar);
  EXPECT_TRUE(two.contains("You've choosed two alternatives."));
  const kt::Screen away = screen("away");
  EXPECT_EQ(listColour(away, 2), kRed);
  EXPECT_EQ(listColour(away, 3), kBar);
  const kt::Screen dropped = screen("dropped");
  EXPECT_EQ(listColour(dropped, 2), kBar);
  EXPECT_EQ(listColour(dropped, 1), kRed);
  EXPECT_TRUE(dropped.contains("You choosed only one of two the best alternatives."));
}

TEST_F(Kelvora2, AutoBringsBothMembersIntoView) {
  problem(10);
  run("F5 @screen auto F7");
  const kt::Screen s = screen("auto");
  EXPECT_EQ(listName(s, 1), "Alt01");
  EXPECT_EQ(listColour(s, 1), kRed);
  EXPECT_EQ(listColour(s, 2), kRedBar);
  EXPECT_EQ(listName(s, 9), "Alt09");
  EXPECT_TRUE(s.contains("Alt01   looks like 'The Best'"));
  EXPECT_TRUE(s.contains("The flat called Alt02")) << "the description shows second";
  EXPECT_TRUE(s.contains("You've choosed two alternatives."));
}

TEST_F(Kelvora2, InfoWindowsFollowTheSelection) {
  problem(3);
  struct {
    const char* script;
    const char* expected;
  } const cases[] = {
      {"F3", " You didn't choose yet the best alternative "},
      {"Ins F3", " You choosed only one of two the best alternative."},
      {"Down Ins Up Ins F3", "pairwise comparision,one of which is  Alt02"},
      {"F4", " INS     - for choose one of the best alternative."},
      {"C-F2", " When You press F2 You can see full description"},
      {"Down Down F2", "The flat called Alt03"},
  };
  for (const auto& c : cases) {
    run(std::string(c.script) + " @screen info Esc F7");
    EXPECT_TRUE(screen("info").contains(c.expected)) << c.script;
  }
}

TEST_F(Kelvora2, HelpLeavesTheListAsItWas) {
  problem(10);
  box.copyData({"help.dat"});
  run("Up Up Ins @screen before F1 Esc @screen after F7");
  const kt::Screen before = screen("before"), after = screen("after");
  for (int r = 1; r <= 11; ++r) {
    EXPECT_EQ(before.row(r).substr(0, 40), after.row(r).substr(0, 40)) << "row " << r;
    for (int c = 0; c < 36; ++c) EXPECT_EQ(before.attr[r][c], after.attr[r][c]) << r << "," << c;
  }
  EXPECT_EQ(box.read("ke_choice"), choice(1, 9, 8));
}

TEST_F(Kelvora2, OneAlternativeIsTheWinner) {
  problem(1);
  run("@screen winner Enter");
  const kt::Screen s = screen("winner");
  EXPECT_TRUE(s.contains("THIS IS THE BEST ALTERNATIVE"));
  EXPECT_TRUE(s.contains(" E N D "));
  EXPECT_TRUE(s.contains("The flat called Alt01"));
  EXPECT_EQ(s.row(24), std::string(80, ' ')) << "no key bar";
  EXPECT_EQ(box.read("ke_choice"), choice(10, 0, 0));
}

TEST_F(Kelvora2, NothingToChooseFromReturnsToTheMenu) {
  for (const char* working : {"", "absent"}) {
    box.write("kelvattr.dat", kt::dos(kCriteria));
    if (std::string(working) == "absent")
      std::filesystem::remove(box.path("kelvalt1.dat"));
    else
      box.write("kelvalt1.dat", working);
    run("@screen empty Enter");
    EXPECT_TRUE(screen("empty").contains("There are no alternatives to choose from")) << working;
    EXPECT_EQ(box.read("ke_choice"), choice(1, 0, 0)) << working;
  }
}

}  // namespace
