// The session's records on a full disk (a file size limit stands for one): an append is
// whole or not there, the session goes on without the file and says so once.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "session.h"

namespace {

// Every line whole: a line end at the end, none cut short.
void expectWholeLines(const std::string& text, const std::regex& line, const std::string& file) {
  if (text.empty()) return;
  EXPECT_EQ(text.back(), '\n') << file;
  for (const std::string& l : kt::linesOf(text)) EXPECT_TRUE(std::regex_match(l, line)) << file << ": " << l;
}

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size()) ++n;
  return n;
}

const std::regex kEventLine(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ\t[a-z0-9]+\t[a-z]+(\t[^\t]*)*)");
const std::regex kKeyLine(R"(# .*|[A-Za-z0-9+-]+|"[^"]*")");

TEST(FullDisk, AppendsAreWholeLinesOrNothing) {
  const std::string oldLine = "2027-01-03T23:30:57Z\tkelvora\tend\n";
  std::string oldRecord;
  while (oldRecord.size() < 4000) oldRecord += oldLine;
  std::string manyKeys = "Enter";
  for (int i = 0; i < 100; ++i) manyKeys += " Down Up";
  const struct {
    const char* what;
    std::string record;  // kelvora.log before
    long limit;          // above kelvalt1.dat's 789 bytes
    std::string keys;
    bool keysCut;
  } cases[] = {
      {"the record at the limit", oldRecord, static_cast<long>(oldRecord.size()) + 100, "Enter Down Up Esc", false},
      {"both files at the limit", "", 800, manyKeys + " Esc", true},
  };
  for (const auto& c : cases) {
    kt::Sandbox box;
    box.copyData();
    if (!c.record.empty()) box.write("kelvora.log", c.record);
    const auto result = kt::runSession(box, "kelvora", {}, c.keys, {}, 20, {.fileSize = c.limit});
    EXPECT_EQ(result.status, 0) << c.what << ": " << result.err;
    // Nothing was added to the record, not even a part of a line.
    EXPECT_EQ(box.read("kelvora.log"), c.record) << c.what;
    EXPECT_EQ(count(result.err, "kelvora.log could not be added to"), 1u) << c.what << ": " << result.err;
    const std::string recorded = box.read("kelvora.keys");
    expectWholeLines(recorded, kKeyLine, c.what);
    EXPECT_EQ(count(result.err, "kelvora.keys could not be added to"), c.keysCut ? 1u : 0u) << result.err;
    if (c.keysCut) {
      EXPECT_LE(recorded.size(), static_cast<std::size_t>(c.limit));
    } else {
      EXPECT_TRUE(recorded.ends_with("\nEsc\n")) << recorded;
    }
    // With room again, the next session's events start on lines of their own.
    ASSERT_EQ(kt::runSession(box, "kelvora", {}, "Enter Esc").status, 0);
    const std::string record = box.read("kelvora.log");
    EXPECT_TRUE(record.starts_with(c.record)) << c.what;
    expectWholeLines(record, kEventLine, c.what);
  }
}

// Below the size of the session's shared memory (a file too), each program runs a session
// of its own; a stage that ends by returning from main still leaves the key script where
// it stopped, so the choice goes on instead of running the same keys for ever, and the
// end of the script in a stage ends its parent too.
TEST(FullDisk, WithoutSharedMemoryTheKeysGoOn) {
  kt::Sandbox box;
  box.copyData();
  const struct {
    const char* keys;
    int status;
  } cases[] = {
      {"Enter Left Enter F10 F7 Esc", 0},
      {"Enter Left Enter F10", 3},          // the script ends in a stage: its parent ends too
      {"Enter Left Enter F10 Bogus", 2},    // and so on a bad token
  };
  for (const auto& c : cases) {
    const auto result = kt::runSession(box, "kelvora", {}, c.keys, {"KELVORA_LOG=off"}, 10, {.fileSize = 100 << 10});
    EXPECT_EQ(result.status, c.status) << c.keys << ": " << result.err;
  }
}

}  // namespace
