// The problem table: read into the two problem files, written back from them, every slip
// told at its line and column, and the table as the spreadsheets write it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>

#include "pc.h"
#include "problem.h"
#include "problems.h"
#include "session.h"
#include "table.h"

namespace fs = std::filesystem;

namespace {

// Two criteria, two alternatives: the base every slip below changes one thing of.
const std::string kTable =
    "Alternative,Description,Rent,Space\n"
    "Criterion description,,What it costs,How big\n"
    "Scale 1,,cheap,large\n"
    "Scale 2,,fair,small\n"
    "Scale 3,,dear,\n"
    "Elm,A flat by the park,cheap,large\n"
    "Oak,An old house,dear,2\n";
// These are the two files the base table must give, byte for byte. The empty cell in row "Scale 3"
// leaves Space a scale of two values. An alternative's values become positions on the scales,
// counted from 1, whether the cell holds the word or the number: "dear,2" becomes "3 2".
const std::string kCriteria = "What it costs\n\nRent\n\ncheap\nfair\ndear\n\nHow big\n\nSpace\n\nlarge\nsmall\n";
const std::string kAlternatives = "A flat by the park\n\nElm\n\n1 1\n\nAn old house\n\nOak\n\n3 2\n\n";

// Changes the first match only, so `from` must be unique or come first. If it is missing, find
// gives npos and replace throws std::out_of_range, so a slip that no longer fits kTable cannot
// pass as the unchanged table.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

// The table with a column of criterion k (from 1) and a value for it in every row.
std::string withColumns(int count) {
  // The rows grow side by side, one cell each per round. `about` already has the comma of its
  // empty description cell, so ",About" lands under the first criterion. The header starts with 23
  // characters, C1 to C9 add 3 each with their commas and C10 adds 4, so C11 begins at column 56,
  // as ElevenCriteria expects.
  std::string header = "Alternative,Description", about = "Criterion description,", one = "Scale 1,", two = "Scale 2,",
              elm = "Elm,A flat", oak = "Oak,A house";
  for (int k = 1; k <= count; ++k) {
    header += ",C" + std::to_string(k);
    about += ",About";
    one += ",good";
    two += ",bad";
    elm += ",1";
    oak += ",2";
  }
  return header + "\n" + about + "\n" + one + "\n" + two + "\n" + elm + "\n" + oak + "\n";
}

std::string withAlternatives(int count) {
  std::string text = "Alternative,Description,Rent\nCriterion description,,Costs\nScale 1,,low\nScale 2,,high\n";
  for (int a = 1; a <= count; ++a) text += "Alt" + std::to_string(a) + ",A flat,low\n";
  return text;
}

TEST(Table, TheBaseTableGivesItsFiles) {
  const TableRead read = readTable(kTable, "t.csv");
  ASSERT_TRUE(read.slips.empty()) << read.slips.front().what;
  EXPECT_EQ(read.criteriaText, kCriteria);
  EXPECT_EQ(read.alternativesText, kAlternatives);
  EXPECT_TRUE(read.notes.empty());
}

// One thing wrong with the table, and where it must be told. Line and column count from 1, and
// `says` is a part of the message, not the whole.
struct Slip {
  const char* name;
  std::string table;
  int line, column;
  const char* says;
};

// gtest finds this through the namespace of Slip, so it must stay beside it; without it a failing
// case would be printed as raw bytes.
void PrintTo(const Slip& s, std::ostream* os) { *os << s.name; }

class TableSlips : public ::testing::TestWithParam<Slip> {};

// Each slip is told at its place with a mend, and kelvcheck --from writes nothing at all.
TEST_P(TableSlips, AreToldAtTheirPlaceAndNothingIsWritten) {
  const Slip& slip = GetParam();
  const TableRead read = readTable(slip.table, "t.csv");
  ASSERT_FALSE(read.slips.empty());
  const Finding& first = read.slips.front();
  EXPECT_EQ(first.file, "t.csv");
  EXPECT_EQ(std::pair(first.line, first.column), std::pair(slip.line, slip.column)) << first.what;
  EXPECT_NE(first.what.find(slip.says), std::string::npos) << first.what;
  EXPECT_FALSE(first.mend.empty());
  EXPECT_TRUE(read.criteriaText.empty() && read.alternativesText.empty());

  kt::Sandbox box;
  box.write("t.csv", slip.table);
  // The same table goes through the program, whose report must give the same place and whose exit
  // status must be 1.
  const auto run = kt::runSession(box, "kelvcheck", {"--from", "t.csv", "problem"}, "");
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  const std::string place = "t.csv " + std::to_string(slip.line) + ":" + std::to_string(slip.column) + ": ";
  EXPECT_NE(run.out.find(place), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("nothing was written"), std::string::npos) << run.out;
  EXPECT_FALSE(box.exists("problem"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, TableSlips,
    ::testing::Values(
        Slip{"ValueNotOnItsScale", replaced(kTable, "park,cheap", "park,cheapest"), 6, 24,
             "\"cheapest\" is not on the scale of \"Rent\""},
        Slip{"MissingValue", replaced(kTable, "park,cheap", "park,"), 6, 24, "\"Elm\" has no value on \"Rent\""},
        Slip{"NumberOutsideTheScale", replaced(kTable, "dear,2", "dear,3"), 7, 23,
             "the value 3 is not on the scale of \"Space\", which has 2 values"},
        Slip{"ScaleOfOneValue", replaced(kTable, "fair,small", "fair,"), 3, 16, "\"Space\" has 1 scale value"},
        Slip{"ScaleOfSixValues", replaced(kTable, "Elm,", "Scale 6,,x,y\nElm,"), 6, 1, "a scale has at most 5 values"},
        Slip{"ScaleValuesAlike", replaced(kTable, "Scale 3,,dear", "Scale 3,,Cheap "), 5, 10,
             "scale values 1 and 3 of \"Rent\" read alike"},
        Slip{"ScaleWithAGap", replaced(kTable, "Scale 2,,fair", "Scale 2,,"), 5, 10,
             "has a scale value 3 but no value 2"},
        Slip{"TwoCriteriaOfOneName", replaced(kTable, "Rent,Space", "Rent,rent"), 1, 30, "two criteria are named"},
        Slip{"TwoAlternativesOfOneName", replaced(kTable, "Oak", "Elm"), 7, 1, "two alternatives are named \"Elm\""},
        Slip{"ElevenCriteria", withColumns(11), 1, 56, "more than 10 criteria"},
        Slip{"ElevenAlternatives", withAlternatives(11), 15, 1, "more than 10 alternatives"},
        Slip{"LongAlternativeName", replaced(kTable, "Elm", "Elm Court Gardens"), 6, 1,
             "has 17 characters; the screens show 9"},
        Slip{"LongCriterionName", replaced(kTable, "Rent", "Monthly rent"), 1, 25, "the screens show 10"},
        Slip{"LongScaleValue", replaced(kTable, "Scale 3,,dear", "Scale 3,,\"dear, but worth every penny\""), 5, 10,
             "the screens show 26"},
        Slip{"LongDescriptionLine", replaced(kTable, "A flat by the park", "A flat by the park and the old mill pond"),
             6, 5, "the screens show 35"},
        Slip{"FiveDescriptionLines", replaced(kTable, "A flat by the park", "\"a\nb\nc\nd\ne\""), 6, 5,
             "has 5 lines; the screens show 4"},
        Slip{"DescriptionTallerThanTheRankingScreen", replaced(kTable, "An old house", "\"An old house\nby the mill\""),
             7, 1, "takes 2 rows on the ranking screen"},
        Slip{"EmptyAlternativeName", replaced(kTable, "Elm,", ","), 6, 1, "the name of alternative 1 is empty"},
        Slip{"EmptyCriterionName", replaced(kTable, "Rent,", ","), 1, 25, "the name of criterion 1 is empty"},
        Slip{"EmptyDescription", replaced(kTable, "A flat by the park", ""), 6, 5, "the description of \"Elm\" is empty"},
        Slip{"TooManyFields", replaced(kTable, "dear,2", "dear,2,3"), 7, 25, "this one has no criterion above it"},
        Slip{"TooFewFields", replaced(kTable, "dear,2", "dear"), 7, 22, "the row has 3 fields, the first row 4"},
        Slip{"UnclosedQuote", replaced(kTable, "An old house", "\"An old house"), 7, 5, "is never closed"},
        Slip{"QuoteInABareField", replaced(kTable, "An old house", "An \"old\" house"), 7, 8,
             "a quote inside a field that is not quoted"},
        Slip{"TextAfterTheClosingQuote", replaced(kTable, "An old house", "\"An old\" house"), 7, 14,
             "text after the closing quote"},
        Slip{"NotUtf8", replaced(kTable, "Oak", "\xC9ik"), 7, 1, "not UTF-8: the byte 0xC9"},
        Slip{"CharacterBeyondThePlainForms", replaced(kTable, "Oak", "Oak\xF0\x9F\x98\x80"), 7, 4,
             "\"\xF0\x9F\x98\x80\" (U+1F600) is not in code page 866"},
        Slip{"ControlCharacter", replaced(kTable, "Oak", "O\x07k"), 7, 2, "U+0007 is not in code page 866"},
        Slip{"NoHeader", replaced(kTable, "Alternative,Description,Rent,Space\n", ""), 1, 1,
             "the first row must name the criteria"}));

TEST(Table, LettersBeyondTheCodePageAreWrittenPlainAndListed) {
  // The literal is split after \xAC because a hex escape takes every hex digit that follows it, so
  // the digits of 500 would become part of the escape.
  const TableRead read =
      readTable(replaced(kTable, "A flat by the park", "\"Caf\xC3\xA9 \xE2\x80\x93 40 m\xC2\xB2, \xE2\x82\xAC""500\""), "t.csv");
  ASSERT_TRUE(read.slips.empty()) << read.slips.front().what;
  EXPECT_NE(read.alternativesText.find("Cafe - 40 m2, EUR500\n"), std::string::npos) << read.alternativesText;
  ASSERT_EQ(read.notes.size(), 4u);
  EXPECT_EQ(std::pair(read.notes[0].line, read.notes[0].column), std::pair(6, 9));
  EXPECT_EQ(read.notes[0].what, "\"\xC3\xA9\" written as e");
  EXPECT_EQ(read.notes[3].what, "\"\xE2\x82\xAC\" written as EUR");
  EXPECT_EQ(read.notes[3].column, 20);
}

TEST(Table, CyrillicIsKeptInTheCodePage) {
  const TableRead read = readTable(replaced(kTable, "Elm", "\xD0\x94\xD0\xBE\xD0\xBC"), "t.csv");  // "Дом"
  ASSERT_TRUE(read.slips.empty()) << read.slips.front().what;
  // Six bytes of UTF-8 become three of code page 866. The line ends on both sides show that the
  // name has its line to itself, and as no character was replaced there is no note.
  EXPECT_NE(read.alternativesText.find("\n\x84\xAE\xAC\n"), std::string::npos);
  EXPECT_TRUE(read.notes.empty());
}

TEST(Table, AFirstLineNamesTheSeparatorWhereASpreadsheetWritesOne) {
  std::string semicolons = kTable;
  std::replace(semicolons.begin(), semicolons.end(), ',', ';');
  // The comma is put in after the separators have become semicolons, so it is the only one left
  // and must stay in the description as plain text.
  const TableRead read = readTable("sep=;\n" + replaced(semicolons, "the park", "the park, a mill"), "t.csv");
  ASSERT_TRUE(read.slips.empty()) << read.slips.front().what;
  EXPECT_EQ(read.criteriaText, kCriteria);
  EXPECT_EQ(read.alternativesText, replaced(kAlternatives, "the park", "the park, a mill"));
}

TEST(Table, ValuesAreTakenByWordsInAnyCaseOrByNumber) {
  // " FAIR " loses its blanks and its case and is found second on the scale of Rent; "2" is taken
  // as the position of "small" on the scale of Space.
  const TableRead read = readTable(replaced(kTable, "park,cheap,large", "park, FAIR ,2"), "t.csv");
  ASSERT_TRUE(read.slips.empty()) << read.slips.front().what;
  EXPECT_NE(read.alternativesText.find("\n2 2\n"), std::string::npos) << read.alternativesText;
}

// The same table saved by three spreadsheets: comma with CR LF and a byte-order mark,
// semicolon, tab; quoted fields hold separators, quotes and line breaks.
TEST(Table, TheSpreadsheetsDialectsGiveTheSameFiles) {
  const std::string table =
      "Alternative,Description,Rent,Space\n"
      "Criterion description,,\"What it costs, a month\",\"How big;\nin square metres\"\n"
      "Scale 1,,cheap,large\n"
      "Scale 2,,fair,\"\"\"small\"\"\"\n"
      "Elm,\"A flat\tby the park\",cheap,large\n";
  // Rewrites the table in one spreadsheet's dialect. Each quote flips `quoted`, and a doubled
  // quote flips it twice, so it leaves the state as it was. Only commas outside quotes become the
  // separator; those inside are text and stay, as do the quotes themselves.
  auto dialect = [&](char separator, const std::string& lineEnd, const std::string& start) {
    std::string out = start;
    bool quoted = false;
    for (char c : table) {
      if (c == '"') quoted = !quoted;
      if (c == ',' && !quoted) out += separator;
      else if (c == '\n' && !quoted) out += lineEnd;
      else if (c == '\n') out += lineEnd;  // inside a cell the spreadsheet writes its own line end too
      else out += c;
    }
    return out;
  };
  kt::Sandbox box;
  const std::pair<const char*, std::string> saved[] = {{"comma.csv", dialect(',', "\r\n", "\xEF\xBB\xBF")},
                                                       {"semicolon.csv", dialect(';', "\n", "")},
                                                       {"tab.csv", dialect('\t', "\n", "")}};
  std::string criteria, alternatives;
  for (const auto& [name, bytes] : saved) {
    box.write(name, bytes);
    // The bytes pass through a file and its reader before readTable, so the byte-order mark and
    // the CR LF are tested along that whole path.
    const auto text = pc::read_text_file_checked(box.path(name).c_str());
    ASSERT_TRUE(text.text) << text.error;
    const TableRead read = readTable(*text.text, name);
    ASSERT_TRUE(read.slips.empty()) << name << ": " << read.slips.front().what;
    // The first dialect sets what the others must equal. Agreement alone could hide a fault common
    // to all three, so the two literals after the loop fix the result itself.
    if (criteria.empty()) {
      criteria = read.criteriaText;
      alternatives = read.alternativesText;
    }
    EXPECT_EQ(read.criteriaText, criteria) << name;
    EXPECT_EQ(read.alternativesText, alternatives) << name;
  }
  EXPECT_EQ(criteria, "What it costs, a month\n\nRent\n\ncheap\nfair\n\nHow big;\nin square metres\n\nSpace\n\nlarge\n\"small\"\n");
  EXPECT_EQ(alternatives, "A flat by the park\n\nElm\n\n1 1\n\n");  // the tab, listed, as a blank
}

// Every problem of the tests, and the sample, comes back byte for byte through its table.
TEST(Table, EveryTestProblemComesBackThroughItsTable) {
  kt::Sandbox sample;
  sample.copyData({"kelvattr.dat", "kelvalt.dat"});
  auto problems = kt::testProblems();
  // readTable gives texts with bare line feeds, so any carriage returns in the sample are taken
  // out before it is compared.
  auto unix = [](std::string text) {
    std::erase(text, '\r');
    return text;
  };
  problems.push_back({"the sample", unix(sample.read("kelvattr.dat")), unix(sample.read("kelvalt.dat"))});
  for (const kt::Problem& problem : problems) {
    // tableOf gets only the two numbers returned here; the names, descriptions and values come
    // from what the two readers stored. Both must therefore run before it, and again for each
    // problem, or the table would show the one before.
    const int m = readCriteriaText(problem.criteria);
    const int n = readAlternativesText(problem.alternatives);
    const std::string table = tableOf(m, n);
    const TableRead read = readTable(table, "t.csv");
    ASSERT_TRUE(read.slips.empty()) << problem.name << ": " << read.slips.front().what << "\n" << table;
    EXPECT_EQ(read.criteriaText, problem.criteria) << problem.name << "\n" << table;
    EXPECT_EQ(read.alternativesText, problem.alternatives) << problem.name << "\n" << table;
  }
}

}  // namespace
