#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "fixture.h"
#include "pc_testing.h"

namespace {

using kt::dos;
using namespace std::string_literals;

// One alternative in the file format: description lines, empty line, name, separator,
// grades, separator.
std::string alt(const std::vector<std::string>& description, const std::string& name, const std::string& grades) {
  std::string s;
  for (const auto& d : description) s += d + "\n";
  return s + "\n" + name + "\n\n" + grades + "\n\n";
}

// One criterion: description, empty line, name, separator, scale values.
std::string crit(const std::vector<std::string>& description, const std::string& name,
                 const std::vector<std::string>& scale) {
  std::string s;
  for (const auto& d : description) s += d + "\n";
  s += "\n" + name + "\n-\n";
  for (const auto& v : scale) s += v + "\n";
  return s;
}

std::string many(int n, bool criteriaFile) {
  std::string s;
  for (int i = 1; i <= n; ++i) {
    std::string name = "Rec" + std::to_string(i);
    if (i > 1 && criteriaFile) s += "\n";
    if (criteriaFile)
      s += crit({"About " + name}, name, {"good", "bad"});
    else
      s += alt({"About " + name}, name, "1 2");
  }
  return s;
}

// A field of a record by a short name: d0..d4, name, grades, s0..s4.
template <typename Record>
std::string field(const Record& r, const std::string& f) {
  if (f == "name") return r.name;
  if (f[0] == 'd') return r.description[f[1] - '0'];
  if constexpr (requires { r.grades; }) {
    if (f == "grades") return r.grades;
  } else {
    if (f[0] == 's') return r.scale[f[1] - '0'];
  }
  return "?";
}

struct Expect {
  int record;
  std::string field, value;
};

struct ReadCase {
  const char* what;
  bool criteriaFile;
  std::string bytes;
  int count;
  std::vector<Expect> fields;
};

// Test listings name a case by its words, not by its bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.what; }

const std::string kLong(100, 'L');

class ReadingTest : public InSandbox, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadingTest, ReadsRecordsAsTheFileGivesThem) {
  const ReadCase& c = GetParam();
  box.write(c.criteriaFile ? "kelvattr.dat" : "kelvalt1.dat", c.bytes);
  int count = c.criteriaFile ? readCriteria() : readAlternatives();
  EXPECT_EQ(count, c.count);
  for (const auto& e : c.fields) {
    std::string got = c.criteriaFile ? field(criteria[e.record], e.field) : field(alternatives[e.record], e.field);
    EXPECT_EQ(got, e.value) << "record " << e.record << " field " << e.field;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingTest,
    ::testing::Values(
        ReadCase{"three alternatives", false,
                 dos(alt({"First", "line two"}, "One", "1 2 3") + alt({"Second"}, "Two", "3 1 2") + alt({"Third"}, "Three", "2 2 2")),
                 3,
                 {{0, "d0", "First\n"}, {0, "d1", "line two\n"}, {0, "d2", ""}, {0, "name", "One\n"},
                  {1, "grades", "3 1 2\n"}, {2, "name", "Three\n"}}},
        ReadCase{"no final separator: the last is not counted", false,
                 dos(alt({"First"}, "One", "1 2") + "Second\n\nTwo\n\n2 1\n"), 1, {{0, "name", "One\n"}}},
        ReadCase{"five description lines", false, dos(alt({"a", "b", "c", "d", "e"}, "Five", "1 1")), 1,
                 {{0, "d4", "e\n"}, {0, "name", "Five\n"}, {0, "grades", "1 1\n"}}},
        ReadCase{"a 100-character line is cut at 79 and shifts the record", false,
                 dos(kLong + "\n\nName\n\n1 2\n\n"), 1,
                 {{0, "d0", std::string(79, 'L')}, {0, "d1", std::string(21, 'L') + "\n"}, {0, "name", "Name\n"}}},
        ReadCase{"twelve alternatives yield ten", false, dos(many(12, false)), 10, {{9, "name", "Rec10\n"}}},
        ReadCase{"separators read and ignored", false, dos("D\n\nN\nxx\n1 2\nyy\n"), 1, {{0, "grades", "1 2\n"}}},
        ReadCase{"an empty file", false, "", 0, {}},
        ReadCase{"last criterion with three values and no empty line", true,
                 dos(crit({"Cost"}, "Price", {"low", "mid", "high", "top", "max"}) + "\n" +
                     crit({"Speed", "of it"}, "Speed", {"fast", "medium", "slow"})),
                 2,
                 {{0, "s4", "max\n"}, {1, "d1", "of it\n"}, {1, "name", "Speed\n"}, {1, "s2", "slow\n"}, {1, "s3", ""}}},
        ReadCase{"an empty line at the end is one more, empty criterion", true,
                 dos(crit({"Cost"}, "Price", {"low", "high"}) + "\n"), 2,
                 {{1, "name", "\n"}, {1, "d0", ""}, {1, "s0", ""}}},
        ReadCase{"last value without a line end", true, dos(crit({"Cost"}, "Price", {"low"})) + "high", 1,
                 {{0, "s1", "high"}}},
        ReadCase{"a 100-character criteria line is cut at 80", true, dos(kLong + "\n\nN\n-\nv\n"), 1,
                 {{0, "d0", std::string(80, 'L')}, {0, "d1", std::string(20, 'L') + "\n"}}},
        ReadCase{"twelve criteria yield ten", true, dos(many(12, true)), 10, {{9, "name", "Rec10\n"}}},
        ReadCase{"a NUL byte reads as a blank", false, "A\0B\r\n\r\nN\r\n\r\n1\r\n\r\n"s, 1,
                 {{0, "d0", "A B\n"}}}),
    [](const auto& info) {
      std::string n;
      for (const char* p = info.param.what; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return n;
    });

TEST_F(InSandbox, WritingBackGivesTheSameFileLineForLine) {
  std::string hand = dos(alt({"a", "b", "c", "d", "e"}, "Five lines", "1 2 3") + alt({"One"}, "Short", "3 2 1") +
                         alt({"x", "y"}, "Last", "2 2 2"));
  std::filesystem::copy_file(std::filesystem::path(KELVORA_DATA_DIR) / "kelvalt.dat", box.path("sample.dat"));
  box.write("hand.dat", hand);
  for (const char* file : {"sample.dat", "hand.dat"}) {
    int n = readAlternatives(file);
    ASSERT_GT(n, 0) << file;
    EXPECT_EQ(writeAlternatives("out.dat", n), n);
    EXPECT_EQ(box.read("out.dat"), box.read(file)) << file;
  }
}

TEST_F(InSandbox, SeparatorsAreWrittenEmpty) {
  box.write("in.dat", dos("D\n\nN\nxx\n1 2\nyy\n"));
  writeAlternatives("out.dat", readAlternatives("in.dat"));
  EXPECT_EQ(box.read("out.dat"), dos("D\n\nN\n\n1 2\n\n"));
}

TEST_F(InSandbox, WritingNothingGivesAnEmptyFile) {
  box.write("out.dat", "old");
  EXPECT_EQ(writeAlternatives("out.dat", 0), 0);
  EXPECT_TRUE(box.exists("out.dat"));
  EXPECT_EQ(box.read("out.dat"), "");
}

TEST_F(InSandbox, AFailedWriteIsShownAndKeepsWhatIsThere) {
  std::filesystem::create_directory(box.path("kelvalt1.dat"));  // cannot be replaced by a file
  alternatives[0] = {};
  std::strcpy(alternatives[0].name, "N\n");
  pc::push_key(0x1E61);  // 'a': the key the message waits for
  pc::push_key(0x3062);  // 'b'
  EXPECT_EQ(writeAlternatives("kelvalt1.dat", 1), 1);
  EXPECT_EQ(screen(0, 0, 50), " File KELVALT1.DAT was not written. Press any key ");
  EXPECT_EQ(pc::dos_getch(), 'b') << "the message took one key";
  EXPECT_TRUE(std::filesystem::is_directory(box.path("kelvalt1.dat")));
}

TEST_F(InSandbox, AMissingAlternativesFileLeavesTheTableAsItWas) {
  std::strcpy(alternatives[0].name, "Kept\n");
  EXPECT_EQ(readAlternatives("kelvalt.dat"), -1);
  EXPECT_STREQ(alternatives[0].name, "Kept\n");
  EXPECT_EQ(screen(0, 0, 10), std::string(10, ' '));  // no message
}

TEST_F(InSandbox, AMissingCriteriaFileIsReportedInRussian) {
  EXPECT_EQ(readCriteria(), 0);
  EXPECT_EQ(criteriaCount, 0);
  EXPECT_EQ(screen(0, 0, 39), " \xEF \xAD\xA5 \xE1\xAC\xAE\xA3 \xAE\xE2\xAA\xE0\xEB\xE2\xEC \xE4\xA0\xA9\xAB \"kelvattr.dat\".");
}

TEST(Grades, DigitsAtEvenPositionsSelectTheScaleText) {
  Alternative a;
  std::strcpy(a.grades, "3 1 2\n");
  Criterion c;
  for (int i = 0; i < 3; ++i) std::strcpy(c.scale[i], ("value" + std::to_string(i + 1) + "\n").c_str());
  EXPECT_EQ(gradeOf(a, 0), 3);
  EXPECT_EQ(gradeOf(a, 1), 1);
  EXPECT_EQ(gradeOf(a, 2), 2);
  EXPECT_EQ(gradeOf(a, 3), -'0');  // the end of the line
  EXPECT_EQ(gradeOf(a, 1000), -'0');
  EXPECT_STREQ(scaleText(c, 3), "value3\n");
  for (int grade : {0, 4, 5, 6, -1, 'x' - '0', 1000}) EXPECT_STREQ(scaleText(c, grade), "") << grade;
}

// Any bytes: the readers stay inside their tables and every line stays within its buffer.
TEST_F(InSandbox, JunkIsReadWithinBounds) {
  std::mt19937 random(7);
  std::string noise(20000, '\0');
  for (auto& ch : noise) ch = static_cast<char>(random());
  const std::vector<std::string> inputs{noise, std::string(5000, '\0'), std::string(1 << 20, 'x'),
                                        std::string(1 << 20, 'x') + "\n", std::string(10000, '\n'),
                                        std::string(3000, '\r'), "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n"};
  auto bounded = [](const char* line, std::size_t most) { return strnlen(line, kLineSize) <= most; };
  for (const auto& bytes : inputs) {
    box.write("kelvalt1.dat", bytes);
    box.write("kelvattr.dat", bytes);
    int n = readAlternatives();
    int m = readCriteria();
    EXPECT_GE(n, 0);
    EXPECT_LE(n, kMaxAlternatives);
    EXPECT_GE(m, 0);
    EXPECT_LE(m, kMaxCriteria);
    for (const auto& a : alternatives) {
      for (const auto& d : a.description) EXPECT_TRUE(bounded(d, 79));
      EXPECT_TRUE(bounded(a.name, 79) && bounded(a.grades, 79));
    }
    for (const auto& c : criteria) {
      for (const auto& d : c.description) EXPECT_TRUE(bounded(d, 80));
      for (const auto& s : c.scale) EXPECT_TRUE(bounded(s, 80));
      EXPECT_TRUE(bounded(c.name, 80));
    }
    writeAlternatives("again.dat", n);  // whatever was read can be written back
  }
}

}  // namespace
