// The help viewer, run headless through key scripts.
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "session.h"

namespace {

using kt::dos;
using kt::numberedLines;

// The window (2, 10)-(11, 66): inside row r, column c is screen (2 + r, 10 + c).
constexpr int kTop = 2, kLeft = 10;
const std::string kFooter = "PgUp,PgDn - change the page,ESC or RETURN - Exit";

kt::Screen shot(const kt::Sandbox& box, const std::string& name) { return box.screen(name); }

std::string counter(const kt::Screen& s) { return s.text(kTop + 8, kLeft + 50, 5); }

TEST(HelpViewer, ShowsTheIntroductionPageByPage) {
  kt::Sandbox box;
  box.copyData({"help.dat"});
  std::string help = box.read("help.dat");
  auto run = kt::runSession(box, "kelvhelp", {"00000"},
                            "@screen p1 PgUp @screen up \"x\" PgDn @screen p2 PgDn PgDn @screen p4 PgDn @screen last Esc");
  EXPECT_EQ(run.status, 1) << run.err;
  auto p1 = shot(box, "p1");
  EXPECT_EQ(p1.text(kTop, kLeft, 2), "╔═");
  EXPECT_EQ(p1.text(kTop + 9, kLeft + 56, 1), "╝");
  EXPECT_EQ(p1.text(kTop + 1, kLeft + 1, 9), " KELVORA ");  // the first line shifted by a blank
  EXPECT_EQ(p1.text(kTop + 2, kLeft + 1, 12), "alternatives");
  EXPECT_EQ(p1.attr[kTop + 1][kLeft + 2], 0x17);
  EXPECT_EQ(p1.text(kTop + 8, kLeft + 1, static_cast<int>(kFooter.size())), kFooter);
  EXPECT_EQ(p1.attr[kTop + 8][kLeft + 1], 0x71);
  EXPECT_EQ(counter(p1), " 1(4)");
  EXPECT_EQ(p1.attr[kTop + 8][kLeft + 51], 0x71);
  EXPECT_EQ(counter(shot(box, "up")), " 1(4)");  // PgUp on the first page stays there
  auto p2 = shot(box, "p2");
  EXPECT_EQ(counter(p2), " 2(4)");
  EXPECT_EQ(p2.text(kTop + 1, kLeft + 1, 5), " The ");
  EXPECT_EQ(counter(shot(box, "p4")), " 4(4)");
  EXPECT_EQ(counter(shot(box, "last")), " 4(4)");  // PgDn on the last page stays there
  EXPECT_EQ(box.read("help.dat"), help);
}

struct PathCase {
  const char* what;
  std::string help;  // "" = no help.dat
  std::string script;
  std::string counter;
  std::string message;  // on row 0 before the window
};

// Test listings name a case by its words, not by its bytes.
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.what; }

class HelpPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(HelpPaths, ShowTheRightPagesAndEndWithOne) {
  const PathCase& c = GetParam();
  kt::Sandbox box;
  if (!c.help.empty()) box.write("help.dat", dos(c.help));
  auto run = kt::runSession(box, "kelvhelp", {"hlpA2"}, c.script + " @screen s Enter");
  EXPECT_EQ(run.status, 1) << run.err;
  auto s = shot(box, "s");
  EXPECT_EQ(counter(s), c.counter);
  EXPECT_EQ(s.text(0, 0, static_cast<int>(c.message.size())), c.message);
  EXPECT_EQ(s.text(kTop + 8, kLeft + 1, static_cast<int>(kFooter.size())), kFooter);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, HelpPaths,
    ::testing::Values(PathCase{"ten lines, PgDn twice", "hlpA2\n" + numberedLines(10) + "hlpA2\n", "PgDn PgDn", " 2(2)", ""},
                      PathCase{"seven lines", "hlpA2\n" + numberedLines(7) + "hlpA2\n", "", " 1(2)", ""},
                      PathCase{"key not in the file", "00000\ntext\n00000\n", "PgDn", " 1(1)", ""},
                      PathCase{"no help file", "", "PgDn PgUp PgDn", " 1(0)", " Can not open Help_File "},
                      PathCase{"other keys only redraw", "hlpA2\n" + numberedLines(10) + "hlpA2\n", "PgDn \"q\" Up F1", " 2(2)", ""}),
    [](const auto& info) {
      std::string n;
      for (const char* p = info.param.what; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return n;
    });

TEST(HelpViewer, WithoutExactlyOneArgumentEndsAtOnce) {
  kt::Sandbox box;
  box.copyData({"help.dat"});
  for (const auto& args : {std::vector<std::string>{}, std::vector<std::string>{"hlpA2", "hlpA3"}}) {
    auto run = kt::runSession(box, "kelvhelp", args, "");  // a key read would end it with 3
    EXPECT_EQ(run.status, 1) << run.err;
  }
}

TEST(HelpViewer, EveryStageSectionFitsItsPages) {
  kt::Sandbox box;
  box.copyData({"help.dat"});
  for (const char* key : {"hlpA2", "hlpA3", "hlpA5"}) {
    auto run = kt::runSession(box, "kelvhelp", {key}, "@screen s Esc");
    EXPECT_EQ(run.status, 1) << key << run.err;
    auto s = shot(box, "s");
    EXPECT_EQ(counter(s), " 1(4)") << key;
    EXPECT_NE(s.text(kTop + 1, kLeft + 2, 10), std::string(10, ' ')) << key;
  }
}

}  // namespace
