// The PC key table as key scripts and decoders see it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine_keys.h"

namespace {

using pc::BiosKey;

constexpr BiosKey ext(int scan) { return static_cast<BiosKey>(scan << 8); }
constexpr BiosKey chr(int scan, int ch) { return static_cast<BiosKey>(scan << 8 | ch); }

struct TokenCase {
  std::string token;
  std::vector<BiosKey> keys;
};

TEST(ScriptTokens, GiveThePcCodes) {
  const TokenCase cases[] = {
      {"F1", {ext(59)}},      {"F10", {ext(68)}},       {"S-F1", {ext(84)}},     {"S-F10", {ext(93)}},
      {"C-F2", {ext(95)}},    {"C-F10", {ext(103)}},    {"A-F1", {ext(104)}},    {"A-F10", {ext(113)}},
      {"F11", {ext(133)}},    {"F12", {ext(134)}},      {"S-F11", {ext(135)}},   {"S-F12", {ext(136)}},
      {"C-F11", {ext(137)}},  {"C-F12", {ext(138)}},    {"A-F11", {ext(139)}},   {"A-F12", {ext(140)}},
      {"Home", {ext(71)}},    {"Up", {ext(72)}},        {"PgUp", {ext(73)}},     {"Left", {ext(75)}},
      {"Right", {ext(77)}},   {"End", {ext(79)}},       {"Down", {ext(80)}},     {"PgDn", {ext(81)}},
      {"Ins", {ext(82)}},     {"Del", {ext(83)}},       {"S-Up", {ext(72)}},     {"C-Left", {ext(115)}},
      {"C-Right", {ext(116)}}, {"C-End", {ext(117)}},   {"C-PgDn", {ext(118)}},  {"C-Home", {ext(119)}},
      {"C-PgUp", {ext(132)}}, {"C-Up", {ext(141)}},     {"C-Down", {ext(145)}},  {"C-Ins", {ext(146)}},
      {"C-Del", {ext(147)}},  {"A-Home", {ext(151)}},   {"A-Up", {ext(152)}},    {"A-PgUp", {ext(153)}},
      {"A-Left", {ext(155)}}, {"A-Right", {ext(157)}},  {"A-End", {ext(159)}},   {"A-Down", {ext(160)}},
      {"A-PgDn", {ext(161)}}, {"A-Ins", {ext(162)}},    {"A-Del", {ext(163)}},
      {"Enter", {chr(0x1C, 13)}}, {"C-Enter", {chr(0x1C, 10)}}, {"A-Enter", {ext(28)}},
      {"Esc", {chr(0x01, 27)}},   {"A-Esc", {ext(1)}},
      {"Tab", {chr(0x0F, 9)}},    {"S-Tab", {ext(15)}},         {"C-Tab", {ext(148)}},
      {"Bksp", {chr(0x0E, 8)}},   {"C-Bksp", {chr(0x0E, 127)}}, {"A-Bksp", {ext(14)}},
      {"Space", {chr(0x39, ' ')}},
      {"A-x", {ext(45)}},  {"A-X", {ext(45)}},  {"A-a", {ext(30)}},  {"A-q", {ext(16)}},  {"A-m", {ext(50)}},
      {"C-a", {chr(0x1E, 1)}},    {"C-z", {chr(0x2C, 26)}},     {"S-x", {chr(0x2D, 'X')}},
      {"A-1", {ext(120)}},  {"A-9", {ext(128)}},  {"A-0", {ext(129)}},  {"C-2", {ext(3)}},
      {"KP5", {ext(76)}},   {"KP-", {chr(0x4A, '-')}},  {"KP*", {chr(0x37, '*')}},  {"KP+", {chr(0x4E, '+')}},
      {"C-KP5", {ext(143)}},
      // Prefixes in any order; Alt counts before Ctrl, Ctrl before Shift.
      {"C-S-F1", {ext(94)}},  {"S-C-F1", {ext(94)}},  {"A-C-Del", {ext(163)}},  {"S-A-x", {ext(45)}},
      // Texts: every character with the scan code of its key.
      {"\"aZ 1!\"", {chr(0x1E, 'a'), chr(0x2C, 'Z'), chr(0x39, ' '), chr(0x02, '1'), chr(0x02, '!')}},
      {"\"\\\"\\\\\"", {chr(0x28, '"'), chr(0x2B, '\\')}},
      {"\"-=[];'`,./\"", {chr(0x0C, '-'), chr(0x0D, '='), chr(0x1A, '['), chr(0x1B, ']'), chr(0x27, ';'),
                           chr(0x28, '\''), chr(0x29, '`'), chr(0x33, ','), chr(0x34, '.'), chr(0x35, '/')}},
      {"\"\"", {}},
      // Cyrillic letters as code page 866, without a scan code.
      {"\"\xD0\x90\xD1\x8F\xD1\x91\"", {0x80, 0xEF, 0xF1}},
      // And the code page's other characters: signs, box drawing, blocks, the no-break space.
      {"\"№°·∙√■╬█\xC2\xA0\"", {0xFC, 0xF8, 0xFA, 0xF9, 0xFB, 0xFE, 0xCE, 0xDB, 0xFF}},
  };
  for (const auto& c : cases) {
    auto keys = pc::script_token_keys(c.token);
    ASSERT_TRUE(keys) << c.token;
    EXPECT_EQ(*keys, c.keys) << c.token;
  }
}

TEST(ScriptTokens, UnknownOnesAreRefused) {
  for (const char* token : {"Foo", "F13", "F0", "x", "1", "enter", "ENTER", "C-C-F1", "X-F1", "C-", "A-KP5", "C-1",
                            "S-", "\"abc", "\"a\\nb\"", "\"a\"b\"", "\"\xE2\x82\xAC\"", "\"\xD0\"", "\"\x01\"",
                            "\"☺\"", "\"\xE0\x90\x96\"", "\"\xE2\x84\""}) {
    EXPECT_FALSE(pc::script_token_keys(token)) << token;
  }
}

// The guide's promise, kept: every key name takes every prefix, and every letter, digit and
// sign Alt and Shift, except the keys the PC gives nothing for, which the guide lists.
TEST(ScriptTokens, EveryNameTakesEveryPrefixTheGuidePromises) {
  const std::vector<std::string> names = {
      "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "Home", "Up", "PgUp", "Left",
      "Right", "End", "Down", "PgDn", "Ins", "Del", "KP5", "KP-", "KP*", "KP+", "KP/", "KPEnter", "Enter", "Esc",
      "Tab", "Bksp", "Space", "Num0", "Num1", "Num2", "Num3", "Num4", "Num5", "Num6", "Num7", "Num8", "Num9", "Num."};
  const std::string signs = "abcdefghijklmnopqrstuvwxyz0123456789-=[];'`\\,./";
  const std::string ctrlSigns = "abcdefghijklmnopqrstuvwxyz26-[]\\";
  for (const std::string prefix : {"S-", "C-", "A-", "C-S-", "A-S-", "A-C-", "A-C-S-"}) {
    const bool alt = prefix.starts_with("A-");
    for (const std::string& name : names) {
      const bool none = alt && (name == "KP5" || name.starts_with("Num"));
      EXPECT_EQ(pc::script_token_keys(prefix + name).has_value(), !none) << prefix + name;
    }
  }
  for (const std::string prefix : {"S-", "C-", "A-"})
    for (char c : signs) {
      const bool none = prefix == "C-" && ctrlSigns.find(c) == std::string::npos;
      EXPECT_EQ(pc::script_token_keys(prefix + c).has_value(), !none) << prefix + c;
    }
  const struct {
    const char* token;
    const char* words;
  } refused[] = {
      {"C-1", "C-1: the PC gives no key for 1 with Ctrl"},
      {"C-;", "C-;: the PC gives no key for ; with Ctrl"},
      {"A-Num0", "A-Num0: the PC gives no key for Num0 with Alt"},
      {"S-A-KP5", "S-A-KP5: the PC gives no key for KP5 with Shift and Alt"},
      {"C-NumLock", "C-NumLock: NumLock takes no Shift, Ctrl or Alt"},
      {"C-C-x", "unknown token C-C-x"},
      {"A-Foo", "unknown token A-Foo"},
      {"Escape", "unknown token Escape"},
  };
  for (const auto& r : refused) EXPECT_EQ(pc::no_key_words(r.token), r.words);
}

TEST(KeyCode, NamesAndCharacters) {
  EXPECT_EQ(pc::key_code("F1", 0), ext(59));
  EXPECT_EQ(pc::key_code("PgDn", pc::kCtrl), ext(118));
  EXPECT_EQ(pc::key_code("X", pc::kAlt), ext(45));
  EXPECT_EQ(pc::key_code("!", 0), chr(0x02, '!'));
  EXPECT_EQ(pc::key_code("5", pc::kCtrl), std::nullopt);
  EXPECT_EQ(pc::key_code("Nope", 0), std::nullopt);
  EXPECT_EQ(pc::char_key_code('\t', pc::kShift), ext(15));
  EXPECT_EQ(pc::char_key_code(0x80, 0), std::nullopt);
}

TEST(ShiftState, Bits) {
  EXPECT_EQ(pc::shift_state_bits(0), 0);
  EXPECT_EQ(pc::shift_state_bits(pc::kShift), 0x02);
  EXPECT_EQ(pc::shift_state_bits(pc::kCtrl), 0x04);
  EXPECT_EQ(pc::shift_state_bits(pc::kAlt), 0x08);
  EXPECT_EQ(pc::shift_state_bits(pc::kShift | pc::kCtrl | pc::kAlt), 0x0E);
}

}  // namespace

namespace {

// A recorded key must play back as itself: every key a token gives has a token, and that
// token gives the key again.
TEST(ScriptTokens, EveryKeyIsRecordedAsATokenThatGivesItBack) {
  std::vector<std::string> tokens;
  for (const char* name : {"F1", "F5", "F10", "F11", "F12", "Home", "Up", "PgUp", "Left", "Right", "End", "Down",
                           "PgDn", "Ins", "Del", "KP5", "KP-", "KP*", "KP+", "KP/", "KPEnter", "Enter", "Esc", "Tab",
                           "Bksp", "Space", "Num0", "Num7", "Num."})
    for (const char* prefix : {"", "S-", "C-", "A-"}) tokens.push_back(std::string(prefix) + name);
  for (char c = '!'; c < 127; ++c) {
    tokens.push_back(std::string("\"") + (c == '"' || c == '\\' ? "\\" : "") + c + '"');
    for (const char* prefix : {"C-", "A-"}) tokens.push_back(prefix + std::string(1, c));
  }
  tokens.push_back("\"Я\"");
  for (const std::string& token : tokens) {
    auto keys = pc::script_token_keys(token);
    if (!keys || keys->size() != 1) continue;
    auto recorded = pc::key_token(keys->front());
    ASSERT_TRUE(recorded) << token;
    EXPECT_EQ(pc::script_token_keys(*recorded), keys) << token << " recorded as " << *recorded;
  }
  EXPECT_EQ(pc::key_token(chr(0x1C, 13)), "Enter");
  EXPECT_EQ(pc::key_token(chr(0x15, 'y')), "\"y\"");
  EXPECT_EQ(pc::key_token(ext(118)), "C-PgDn");
  EXPECT_EQ(pc::key_token(ext(0x2D)), "A-x");
  EXPECT_EQ(pc::key_token(0x0000), std::nullopt);
  for (BiosKey code = 128; code < 256; ++code) {
    auto recorded = pc::key_token(code);
    ASSERT_TRUE(recorded) << code;
    EXPECT_EQ(pc::script_token_keys(*recorded), std::vector<BiosKey>{code}) << code << " recorded as " << *recorded;
  }
}

}  // namespace
