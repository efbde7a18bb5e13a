#include "exchange.h"

#include <string>

#include "fixture.h"
#include "pc_testing.h"

namespace {

using kt::dos;

TEST_F(InSandbox, ChoiceRoundTrip) {
  EXPECT_EQ(writeChoice(kGoOn, {3, 1}), 0);
  EXPECT_EQ(box.read("ke_choice"), dos("0\n3\n1\n"));
  int code = 99;
  Pair pair;
  EXPECT_EQ(readChoice(code, pair), 0);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(pair.first, 3);
  EXPECT_EQ(pair.second, 1);
  EXPECT_EQ(screen(0, 0, 10), std::string(10, ' '));  // the echo is kelvora3's alone
}

TEST_F(InSandbox, RanksRoundTripWithFourCriteria) {
  RankLists lists;
  lists.la = {2, 0, -1, -1};
  lists.lb = {1, 3, -1, -1};
  lists.ra = {2, 0, 1, 0};
  lists.rb = {0, 1, 0, 2};
  EXPECT_EQ(writeRanks(kStageEnd, {4, 2}, lists, 4), 0);
  EXPECT_EQ(box.read("ke_rank.dat"), dos("10\n4\n2\n2\n0\n-1\n-1\n1\n3\n-1\n-1\n2\n0\n1\n0\n0\n1\n0\n2\n"));
  int code = 0;
  Pair pair;
  RankLists back;
  EXPECT_EQ(readRanks(code, pair, back, 4), 0);
  EXPECT_EQ(code, kStageEnd);
  EXPECT_EQ(pair.first, 4);
  EXPECT_EQ(pair.second, 2);
  EXPECT_EQ(back.la, lists.la);
  EXPECT_EQ(back.lb, lists.lb);
  EXPECT_EQ(back.ra, lists.ra);
  EXPECT_EQ(back.rb, lists.rb);
}

struct MissingCase {
  const char* file;
  const char* message;
};

class MissingExchangeFile : public InSandbox, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingExchangeFile, IsReportedAndChangesNothing) {
  int code = 7;
  Pair pair{5, 6};
  RankLists lists;
  lists.la[0] = 9;
  int result = std::string(GetParam().file) == "ke_choice" ? readChoice(code, pair) : readRanks(code, pair, lists, 4);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(code, 7);
  EXPECT_EQ(pair.first, 5);
  EXPECT_EQ(pair.second, 6);
  EXPECT_EQ(lists.la[0], 9);
  std::string message = GetParam().message;
  EXPECT_EQ(screen(0, 0, static_cast<int>(message.size())), message);
}

INSTANTIATE_TEST_SUITE_P(Files, MissingExchangeFile,
                         ::testing::Values(MissingCase{"ke_choice", "Can not read Choice file"},
                                           MissingCase{"ke_rank.dat", "Can not read rank file"}));

TEST_F(InSandbox, AFileThatCannotBeCreatedIsReported) {
  std::filesystem::create_directory(box.path("ke_choice"));
  std::filesystem::create_directory(box.path("ke_rank.dat"));
  // Each message waits for a key, so that it is read before the stage ends.
  pc::push_key(0x1E61);  // 'a', taken by the first message
  pc::push_key(0x3062);  // 'b', by the second
  EXPECT_EQ(writeChoice(kGoOn, {1, 2}), 1);
  EXPECT_EQ(screen(0, 0, 42), "Can not create Choice file. Press any key ");
  EXPECT_EQ(writeRanks(kGoOn, {1, 2}, RankLists{}, 3), 1);
  EXPECT_EQ(screen(0, 42, 26), "Can not create Choice file");  // at the cursor the first one left
  pc::push_key(0x2E63);
  EXPECT_EQ(pc::dos_getch(), 'c') << "each message took one key";
}

// What "%d" reads, and where reading stops: a value that is not a 16-bit number, and every
// value after it, keeps its own.
struct ValuesCase {
  std::string bytes;
  int code, first, second;
};

class ChoiceValues : public InSandbox, public ::testing::WithParamInterface<ValuesCase> {};

TEST_P(ChoiceValues, ReadAsFarAsTheyAreNumbers) {
  box.write("ke_choice", GetParam().bytes);
  int code = -5;
  Pair pair{-6, -7};
  EXPECT_EQ(readChoice(code, pair), 0);
  EXPECT_EQ(code, GetParam().code);
  EXPECT_EQ(pair.first, GetParam().first);
  EXPECT_EQ(pair.second, GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, ChoiceValues,
    ::testing::Values(ValuesCase{"1 2 3", 1, 2, 3}, ValuesCase{"  +1\t\r\n-2\n\n 3junk", 1, -2, 3},
                      ValuesCase{"0\n4\n", 0, 4, -7},  // fewer values than expected
                      ValuesCase{"", -5, -6, -7}, ValuesCase{"x 1 2", -5, -6, -7},
                      ValuesCase{"10\n32767\n-32768\n", 10, 32767, -32768},
                      ValuesCase{"1\n32768\n2\n", 1, -6, -7}, ValuesCase{"1\n-32769\n2\n", 1, -6, -7},
                      ValuesCase{"99999999999999999999999999999 1 2", -5, -6, -7},
                      ValuesCase{std::string("4").append(100000, '0').append(" 1 2"), -5, -6, -7},
                      ValuesCase{std::string("1\0 2 3", 6), 1, -6, -7}, ValuesCase{"1 - 2", 1, -6, -7},
                      ValuesCase{std::string(200000, ' ') + "3 4 5", 3, 4, 5}));

TEST_F(InSandbox, RanksReadForMoreCriteriaThanTheTablesHoldStayInside) {
  std::string many;
  for (int i = 0; i < 100; ++i) many += std::to_string(i) + "\n";
  box.write("ke_rank.dat", many);
  int code = 0;
  Pair pair;
  RankLists lists;
  EXPECT_EQ(readRanks(code, pair, lists, 1000), 0);
  EXPECT_EQ(pair.second, 2);
  EXPECT_EQ(lists.la[9], 12);
  EXPECT_EQ(lists.rb[9], 42);
}

}  // namespace
