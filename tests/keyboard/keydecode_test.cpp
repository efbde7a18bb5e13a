// The key decoder over the byte sequences real terminals send.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "terminal_keydecode.h"
#include "terminal_present.h"

namespace {

using pc::BiosKey;
using pc::kAlt;
using pc::kCtrl;
using pc::kShift;

// A key without a character has its scan code in the high byte and zero in the low one: ext(59) is
// 0x3B00. With a character, chr(0x1E, 'a') is 0x1E61.
constexpr BiosKey ext(int scan) { return static_cast<BiosKey>(scan << 8); }
constexpr BiosKey chr(int scan, int ch) { return static_cast<BiosKey>(scan << 8 | ch); }

// The span only borrows the characters, so the string behind the view has to live until the call
// that takes the span returns.
std::span<const uint8_t> bytes_of(std::string_view s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Appends to out instead of replacing it, so calls around feed() and flush_pending() build up one
// list. It stops at the first empty result, which may also mean that an unfinished sequence is
// still held.
void drain(pc::KeyDecoder& decoder, std::vector<pc::DecodedKey>& out) {
  while (auto key = decoder.next()) out.push_back(*key);
}

// All keys of a byte string, the timeout passing at its end.
std::vector<pc::DecodedKey> decode(std::string_view input, pc::KeyBytes settings = {}) {
  pc::KeyDecoder decoder;
  decoder.set_key_bytes(settings);
  std::vector<pc::DecodedKey> out;
  decoder.feed(bytes_of(input));
  drain(decoder, out);
  decoder.flush_pending();
  drain(decoder, out);
  return out;
}

std::vector<BiosKey> codes(const std::vector<pc::DecodedKey>& keys) {
  std::vector<BiosKey> out;
  for (const auto& key : keys) out.push_back(key.code);
  return out;
}

std::vector<BiosKey> codes_of(std::string_view input) { return codes(decode(input)); }

struct Case {
  std::string bytes;
  BiosKey code;
  uint8_t modifiers = 0;
};

void expect_keys(const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    auto keys = decode(c.bytes);
    // ASSERT_EQ leaves this helper at the first row with a wrong count, which keeps keys[0] from
    // being read on an empty result; the rows after it are then not tried.
    ASSERT_EQ(keys.size(), 1u) << testing::PrintToString(c.bytes);
    EXPECT_EQ(keys[0].code, c.code) << testing::PrintToString(c.bytes);
    EXPECT_EQ(keys[0].modifiers, c.modifiers) << testing::PrintToString(c.bytes);
  }
}

// xterm, and VTE, konsole, kitty and tmux, which follow it.
TEST(KeyDecoder, XtermFamily) {
  // The number after the semicolon is one more than a sum of bits: Shift 1, Alt 2, Ctrl 4, Meta 8,
  // Num Lock 128. So 1;6P means 5, Shift and Ctrl, and gives the Ctrl+F1 code 94 with both
  // modifiers reported.
  expect_keys({
      {"\x1bOP", ext(59)},  {"\x1bOQ", ext(60)},  {"\x1bOR", ext(61)},  {"\x1bOS", ext(62)},
      {"\x1b[15~", ext(63)}, {"\x1b[17~", ext(64)}, {"\x1b[18~", ext(65)}, {"\x1b[19~", ext(66)},
      {"\x1b[20~", ext(67)}, {"\x1b[21~", ext(68)}, {"\x1b[23~", ext(133)}, {"\x1b[24~", ext(134)},
      {"\x1b[1;2P", ext(84), kShift}, {"\x1b[1;5Q", ext(95), kCtrl}, {"\x1b[1;3R", ext(106), kAlt},
      {"\x1b[1;5S", ext(97), kCtrl},  {"\x1b[15;2~", ext(88), kShift}, {"\x1b[21;5~", ext(103), kCtrl},
      {"\x1b[21;3~", ext(113), kAlt}, {"\x1b[24;5~", ext(138), kCtrl}, {"\x1b[23;2~", ext(135), kShift},
      {"\x1b[15;9~", ext(108), kAlt},  // Meta counts as Alt
      {"\x1b[1;6P", ext(94), kShift | kCtrl},
      {"\x1b[A", ext(72)}, {"\x1b[B", ext(80)}, {"\x1b[C", ext(77)}, {"\x1b[D", ext(75)},
      {"\x1b[H", ext(71)}, {"\x1b[F", ext(79)}, {"\x1bOA", ext(72)}, {"\x1bOD", ext(75)},
      {"\x1bOH", ext(71)}, {"\x1bOF", ext(79)},
      {"\x1b[1;5D", ext(115), kCtrl}, {"\x1b[1;5C", ext(116), kCtrl}, {"\x1b[1;5H", ext(119), kCtrl},
      {"\x1b[1;5F", ext(117), kCtrl}, {"\x1b[1;5A", ext(141), kCtrl}, {"\x1b[1;5B", ext(145), kCtrl},
      {"\x1b[1;3B", ext(160), kAlt},  {"\x1b[1;2A", ext(72), kShift}, {"\x1b[1;6C", ext(116), kShift | kCtrl},
      {"\x1b[1;129A", ext(72)},  // Num Lock reported: no modifier
      {"\x1b[2~", ext(82)}, {"\x1b[3~", ext(83)}, {"\x1b[5~", ext(73)}, {"\x1b[6~", ext(81)},
      {"\x1b[5;5~", ext(132), kCtrl}, {"\x1b[6;5~", ext(118), kCtrl}, {"\x1b[3;5~", ext(147), kCtrl},
      {"\x1b[2;5~", ext(146), kCtrl}, {"\x1b[2;3~", ext(162), kAlt},   {"\x1b[3;3~", ext(163), kAlt},
      {"\x1b[E", ext(76)}, {"\x1b[Z", ext(15), kShift},
      // modifyOtherKeys
      {"\x1b[27;5;13~", chr(0x1C, 10), kCtrl}, {"\x1b[27;2;13~", chr(0x1C, 13), kShift},
      {"\x1b[27;3;13~", ext(28), kAlt},        {"\x1b[27;5;9~", ext(148), kCtrl},
      {"\x1b[27;6;9~", ext(148), kShift | kCtrl}, {"\x1b[27;5;127~", chr(0x0E, 127), kCtrl},
      {"\x1b[27;5;49~", chr(0x02, '1'), kCtrl},  // Ctrl+1 has no PC code: the digit comes through
      {"\x1b[27;5;50~", ext(3), kCtrl},
  });
}

TEST(KeyDecoder, PlainBytes) {
  // Literals such as \x1b and 1 are split because a hex escape takes every hex digit that follows
  // it. The zero byte needs std::string(1, '\0'), since a string made from a plain literal would
  // end before it.
  expect_keys({
      {"a", chr(0x1E, 'a')}, {"A", chr(0x1E, 'A')}, {"*", chr(0x09, '*')}, {"~", chr(0x29, '~')},
      {" ", chr(0x39, ' ')}, {"\r", chr(0x1C, 13)}, {"\n", chr(0x1C, 13)}, {"\t", chr(0x0F, 9)},
      {"\x7f", chr(0x0E, 8)}, {"\x08", chr(0x0E, 127), kCtrl},
      {"\x01", chr(0x1E, 1), kCtrl}, {"\x1a", chr(0x2C, 26), kCtrl}, {"\x03", chr(0x2E, 3), kCtrl},
      {std::string(1, '\0'), ext(3), kCtrl}, {"\x1c", chr(0x2B, 0x1C), kCtrl}, {"\x1d", chr(0x1B, 0x1D), kCtrl},
      {"\x1e", chr(0x07, 0x1E), kCtrl}, {"\x1f", chr(0x0C, 0x1F), kCtrl},
      {"\xd0\x96", 0x86}, {"\xd0\xb6", 0xA6}, {"\xd1\x8f", 0xEF}, {"\xd0\x81", 0xF0},
      // Alt as an ESC prefix; Alt+digit is the function key, Alt+Backspace is Ctrl+Backspace.
      {"\x1bx", ext(45), kAlt}, {"\x1bX", ext(45), kAlt}, {"\x1b\r", ext(28), kAlt},
      {"\x1b\t", ext(165), kAlt}, {"\x1b\x01", ext(30), kAlt | kCtrl},
      {"\x1b" "1", ext(59)}, {"\x1b" "5", ext(63)}, {"\x1b" "9", ext(67)}, {"\x1b" "0", ext(68)},
      {"\x1b!", ext(120), kAlt},  // Alt+Shift+1 still gives Alt+1
      {"\x1b\x7f", chr(0x0E, 127), kCtrl}, {"\x1b\x08", chr(0x0E, 127), kCtrl},
      {"\x1b\xd0\xb6", 0xA6, kAlt},
      {"\x1b", chr(0x01, 27)},
  });
}

// What the terminal's settings say: an erase character of ^H makes 08h plain Backspace;
// where Alt sets the eighth bit (xterm's eightBitInput without metaSendsEscape, UTF-8
// encoded), U+0080..U+00FF is Alt with the key below, and elsewhere such a character is
// typed as itself.
TEST(KeyDecoder, TheTerminalsSettingsDecideBackspaceAndEightBitAlt) {
  const pc::KeyBytes erase{.erase_is_ctrl_h = true}, meta{.eight_bit_meta = true};
  struct Row {
    std::string bytes;
    pc::KeyBytes settings;
    BiosKey code;
    uint8_t modifiers;
  };
  const Row rows[] = {
      {"\x08", erase, chr(0x0E, 8), 0},
      {"\x08", {}, chr(0x0E, 127), kCtrl},
      {"\x7f", erase, chr(0x0E, 8), 0},
      {"\x1b\x08", erase, chr(0x0E, 127), kCtrl},  // Alt+Backspace stays Ctrl+Backspace
      {"\xc2\xb1", meta, ext(59), 0},            // Alt+1: F1
      {"\xc2\xb0", meta, ext(68), 0},            // Alt+0: F10
      {"\xc3\xb8", meta, ext(45), kAlt},         // Alt+x
      {"\xc3\x98", meta, ext(45), kAlt},         // Alt+X
      {"\xc3\xbf", meta, chr(0x0E, 127), kCtrl},  // Alt+Backspace
      {"\xc2\xb0", {}, 0xF8, 0},                 // the degree sign typed
      {"\xc2\xb7", {}, 0xFA, 0},
      {"\xd0\x96", meta, 0x86, 0},               // beyond U+00FF a character stays one
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.bytes));
    auto keys = decode(row.bytes, row.settings);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].code, row.code);
    EXPECT_EQ(keys[0].modifiers, row.modifiers);
  }
}

// Every character of the code page beyond ASCII comes as its byte, without a scan code,
// as a character typed by its code does on the PC.
TEST(KeyDecoder, CodePageCharactersFromUtf8) {
  // The kitty rows give the Unicode number in decimal: 8470 is U+2116, the same № as in the first
  // row, and becomes 0xFC. A modifier is reported beside such a character but leaves its code
  // alone, so Ctrl with 9580 is still 0xCE.
  expect_keys({
      {"№", 0xFC}, {"°", 0xF8}, {"·", 0xFA}, {"∙", 0xF9}, {"√", 0xFB}, {"■", 0xFE}, {"¤", 0xFD},
      {"\xc2\xa0", 0xFF},  // the no-break space
      {"Ё", 0xF0}, {"ё", 0xF1}, {"Є", 0xF2}, {"ї", 0xF5}, {"Ў", 0xF6}, {"ў", 0xF7},
      {"А", 0x80}, {"п", 0xAF}, {"р", 0xE0}, {"я", 0xEF},
      {"░", 0xB0}, {"▓", 0xB2}, {"│", 0xB3}, {"┐", 0xBF}, {"└", 0xC0}, {"╬", 0xCE}, {"╧", 0xCF},
      {"┘", 0xD9}, {"█", 0xDB}, {"▄", 0xDC}, {"▌", 0xDD}, {"▐", 0xDE}, {"▀", 0xDF},
      {"\x1b№", 0xFC, kAlt}, {"\x1b╬", 0xCE, kAlt},
      {"\x1b[8470u", 0xFC}, {"\x1b[9580;5u", 0xCE, kCtrl}, {"\x1b[160u", 0xFF},  // kitty
  });
  // Goes through the whole upper half of the code page, so cp866_character() and the decoder have
  // to be inverses there: the text for byte 0x86 must come back as code 0x0086.
  for (int code = 128; code < 256; ++code)
    EXPECT_EQ(codes_of(pc::cp866_character(static_cast<uint8_t>(code))), std::vector<BiosKey>{BiosKey(code)}) << code;
}

// Characters the code page does not have give no key, nor do the PC font's symbols for
// 1..31 and 127 (they would be control keys); what follows comes through.
TEST(KeyDecoder, CharactersBeyondTheCodePageAreDropped) {
  for (std::string dropped : {"€", "é", "Ω", "½", "☺", "♥", "⌂", "🙂", "\x1b€"}) {
    // In the row with ESC the prefix has to go along with the character, or an Esc key would
    // appear or the z would turn into Alt+Z.
    EXPECT_EQ(codes_of(dropped + "z"), std::vector<BiosKey>{chr(0x2C, 'z')}) << testing::PrintToString(dropped);
  }
}

// Ill-formed UTF-8 loses its bytes one by one, and what follows is read afresh: no
// overlong form, surrogate or stray byte passes for a character of the code page.
TEST(KeyDecoder, InvalidUtf8NeverPassesForAKey) {
  struct Invalid {
    std::string bytes;
    std::vector<BiosKey> keys;
  };
  const BiosKey z = chr(0x2C, 'z');
  // The first row packs U+0416 into three bytes: 0x10 << 6 | 0x16 is 0x416, a character the code
  // page has, so the decoder must refuse the form itself and not rely on the lookup failing.
  const Invalid cases[] = {
      {"\xe0\x90\x96z", {z}},              // "Ж" in three bytes
      {"\xc0\xb6z", {z}},                   // "6" in two bytes
      {"\xf0\x82\x84\x96z", {z}},          // "№" in four bytes
      {"\xed\xa0\x80z", {z}},              // a surrogate
      {"\xf4\x90\x80\x80z", {z}},          // beyond U+10FFFF
      {"\xf5\x80\x80\x80z", {z}}, {"\xffz", {z}}, {"\x96z", {z}},
      {"\xe2\x84z", {z}},                   // cut short by a plain byte
      {"\xe2\x84\xd0\x81", {0xF0}},         // cut short by a whole character
      {"\xd0\xe2\x84\x96", {0xFC}},
      {"\xe2\x84\x1b[A", {ext(72)}},        // cut short by a sequence
      {"\x84\x96\xd0", {}},                // a character's tail, a lone lead
  };
  for (const auto& c : cases) EXPECT_EQ(codes_of(c.bytes), c.keys) << testing::PrintToString(c.bytes);
}

// A character that comes in two reads is one key, however long the second is in coming:
// the escape timeout passing in between does not cut it.
TEST(KeyDecoder, CharacterSplitAcrossReadsIsOneKey) {
  struct Split {
    std::string first, second;
    std::vector<BiosKey> keys;
    uint8_t modifiers = 0;  // of the last key
  };
  const Split cases[] = {
      {"\xe2", "\x84\x96", {0xFC}},
      {"\xe2\x84", "\x96", {0xFC}},
      {"\xf0\x9f", "\x99\x82z", {chr(0x2C, 'z')}},  // a character the code page lacks, still whole
      {"x\xd0", "\x81y", {chr(0x2D, 'x'), 0xF0, chr(0x15, 'y')}},
      {"\x1b\xe2\x95", "\xac", {0xCE}, kAlt},
      {"\x1b", "\xe2\x84\x96", {chr(0x01, 27), 0xFC}},  // Esc came alone, then the character
      {"\xe2\x84", "z", {chr(0x2C, 'z')}},            // the rest never came
  };
  for (const auto& c : cases) {
    pc::KeyDecoder decoder;
    std::vector<pc::DecodedKey> keys;
    decoder.feed(bytes_of(c.first));
    drain(decoder, keys);
    // The timeout is run only when the decoder asks for one. A lone ESC asks and becomes the Esc
    // key here, which is why the № in that row comes without Alt.
    if (decoder.pending()) decoder.flush_pending();
    drain(decoder, keys);
    decoder.flush_pending();  // the timeout passes with a character in pieces
    EXPECT_FALSE(decoder.pending()) << testing::PrintToString(c.first) << ": waits for bytes, not for a timeout";
    drain(decoder, keys);
    decoder.feed(bytes_of(c.second));
    drain(decoder, keys);
    ASSERT_EQ(codes(keys), c.keys) << testing::PrintToString(c.first + c.second);
    EXPECT_EQ(keys.back().modifiers, c.modifiers) << testing::PrintToString(c.first + c.second);
  }
}

TEST(KeyDecoder, KittyProtocol) {
  // The final byte decides how the first number is read: 13;5u is character 13, Enter with Ctrl,
  // while 13~ is the function key F3. Character numbers are Unicode, so 1078 is U+0436 and gives
  // 0xA6. The 1 after a colon marks a press and changes nothing.
  expect_keys({
      {"\x1b[27u", chr(0x01, 27)},           {"\x1b[97;5u", chr(0x1E, 1), kCtrl},
      {"\x1b[120;3u", ext(45), kAlt},        {"\x1b[49;3u", ext(59)},
      {"\x1b[48;3u", ext(68)},               {"\x1b[13;5u", chr(0x1C, 10), kCtrl},
      {"\x1b[9;2u", ext(15), kShift},        {"\x1b[127;5u", chr(0x0E, 127), kCtrl},
      {"\x1b[127;3u", chr(0x0E, 127), kCtrl}, {"\x1b[97;6u", chr(0x1E, 1), kShift | kCtrl},
      {"\x1b[97;4u", ext(30), kShift | kAlt}, {"\x1b[97;5:1u", chr(0x1E, 1), kCtrl},
      {"\x1b[P", ext(59)},                   {"\x1b[1;5P", ext(94), kCtrl},
      {"\x1b[13~", ext(61)},                 {"\x1b[13;2~", ext(86), kShift},
      {"\x1b[1;3H", ext(151), kAlt},         {"\x1b[57399u", chr(0x52, '0')},
      {"\x1b[57408u", chr(0x49, '9')},       {"\x1b[57409u", chr(0x53, '.')},
      {"\x1b[57411u", chr(0x37, '*')},       {"\x1b[57412u", chr(0x4A, '-')},
      {"\x1b[57413u", chr(0x4E, '+')},       {"\x1b[57414u", chr(0x1C, 13)},
      {"\x1b[57417u", ext(75)},              {"\x1b[57427u", ext(76)},
      {"\x1b[57426;5u", ext(147), kCtrl},    {"\x1b[1078;5u", 0xA6, kCtrl},
  });
}

// Kitty reports Num Lock (modifier 128) with the keys it sends as sequences; once it has,
// a sequence without it says Num Lock is off. Other terminals tell nothing.
TEST(KeyDecoder, NumLockWhereTheTerminalTellsIt) {
  using Lock = std::optional<bool>;
  struct {
    std::string bytes;
    std::vector<Lock> locks;
  } cases[] = {
      {"\x1b[A\x1b[1;5A\x1b[13~x", {{}, {}, {}, {}}},
      {"\x1b[1;129A\x1b[A\x1b[1;133A", {true, false, true}},
      {"\x1b[1;129Ax\x1bOP\x1b[57419u", {true, {}, false, false}},
      {"\x1b[27;129u\x1b[13;130~\x1b[1;65A", {true, true, false}},
      {"\x1b\x1b[1;129A", {true}},
  };
  // An empty entry means the state is unknown. In the second row 129 carries the lock bit, so on;
  // the plain arrow then means off; 133 is 128 + 4 + 1, on again. A key sent as a plain byte, the
  // x in the third row, tells nothing even then. In the fourth, 65 is 64 + 1 and lacks the 128, so
  // off.
  for (const auto& c : cases) {
    auto keys = decode(c.bytes);
    ASSERT_EQ(keys.size(), c.locks.size()) << testing::PrintToString(c.bytes);
    for (std::size_t i = 0; i < keys.size(); ++i)
      EXPECT_EQ(keys[i].num_lock, c.locks[i]) << testing::PrintToString(c.bytes) << " key " << i;
  }
  auto keys = decode("\x1b[1;133A\x1b[13;130~");
  EXPECT_EQ(keys[0].modifiers, kCtrl) << "the lock is no modifier of the key";
  EXPECT_EQ(keys[0].code, ext(141));
  EXPECT_EQ(keys[1].modifiers, kShift);
}

TEST(KeyDecoder, RxvtAndPutty) {
  // The last byte holds the modifier: ~ for none, $ for Shift, ^ for Ctrl, @ for both. Numbers
  // from 25 up are already shifted function keys here, so 25~ is Shift+F3 and 25^ adds Ctrl to it.
  // A second ESC in front adds Alt, which decides the code even when Ctrl is there, as in 155.
  expect_keys({
      {"\x1b[11~", ext(59)}, {"\x1b[12~", ext(60)}, {"\x1b[13~", ext(61)}, {"\x1b[14~", ext(62)},
      {"\x1b[25~", ext(86), kShift}, {"\x1b[26~", ext(87), kShift}, {"\x1b[28~", ext(88), kShift},
      {"\x1b[29~", ext(89), kShift}, {"\x1b[31~", ext(90), kShift}, {"\x1b[34~", ext(93), kShift},
      {"\x1b[11^", ext(94), kCtrl},  {"\x1b[21^", ext(103), kCtrl}, {"\x1b[23$", ext(135), kShift},
      {"\x1b[24$", ext(136), kShift}, {"\x1b[24^", ext(138), kCtrl}, {"\x1b[25^", ext(96), kShift | kCtrl},
      {"\x1b[23@", ext(137), kShift | kCtrl},
      {"\x1b[7~", ext(71)}, {"\x1b[8~", ext(79)}, {"\x1b[7$", ext(71), kShift}, {"\x1b[7^", ext(119), kCtrl},
      {"\x1b[8^", ext(117), kCtrl}, {"\x1b[5^", ext(132), kCtrl}, {"\x1b[6^", ext(118), kCtrl},
      {"\x1b[3^", ext(147), kCtrl}, {"\x1b[2$", ext(82), kShift}, {"\x1b[1~", ext(71)}, {"\x1b[4~", ext(79)},
      {"\x1b[a", ext(72), kShift}, {"\x1b[b", ext(80), kShift}, {"\x1b[c", ext(77), kShift},
      {"\x1b[d", ext(75), kShift}, {"\x1bOa", ext(141), kCtrl}, {"\x1bOb", ext(145), kCtrl},
      {"\x1bOc", ext(116), kCtrl}, {"\x1bOd", ext(115), kCtrl},
      {"\x1b\x1b[A", ext(152), kAlt}, {"\x1b\x1b[11~", ext(104), kAlt}, {"\x1b\x1bOd", ext(155), kAlt | kCtrl},
      // The keypad in application mode.
      {"\x1bOj", chr(0x37, '*')}, {"\x1bOk", chr(0x4E, '+')}, {"\x1bOm", chr(0x4A, '-')},
      {"\x1bOo", chr(0x35, '/')}, {"\x1bOM", chr(0x1C, 13)}, {"\x1bOE", ext(76)},
      {"\x1bOl", chr(0x33, ',')}, {"\x1bOX", chr(0x0D, '=')},
      {"\x1bOp", chr(0x52, '0')}, {"\x1bOq", chr(0x4F, '1')}, {"\x1bOu", chr(0x4C, '5')},
      {"\x1bOy", chr(0x49, '9')}, {"\x1bOn", chr(0x53, '.')},
      {"\x1bO2P", ext(84), kShift}, {"\x1bO5R", ext(96), kCtrl},  // older konsole
  });
}

TEST(KeyDecoder, LinuxConsoleAndScreen) {
  // The second bracket sets F1 to F5 apart from the arrows: ESC [ A is Up, ESC [ [ A is F1, so the
  // decoder must not end the sequence at the second bracket.
  expect_keys({
      {"\x1b[[A", ext(59)}, {"\x1b[[B", ext(60)}, {"\x1b[[C", ext(61)}, {"\x1b[[D", ext(62)},
      {"\x1b[[E", ext(63)}, {"\x1b[17~", ext(64)}, {"\x1b[G", ext(76)}, {"\x1b[1~", ext(71)},
      {"\x1b[4~", ext(79)}, {"\x1b[33~", ext(92), kShift},
  });
}

TEST(KeyDecoder, TerminalReportsGiveNoKey) {
  // Some reports end in the same letter as a key: 1;3R is Alt+F3 in the xterm rows, while 1;1R and
  // 12;40R must give nothing. In 1;5:3A the 3 after the colon marks a release, not a press. The z
  // added to each shows that the report was consumed exactly to its end.
  for (std::string report : {"\x1b[12;40R", "\x1b[1;1R", "\x1b[?62;4c", "\x1b[>1;10;0c", "\x1b[?1u",
                             "\x1b[?2026;2$y", "\x1b[I", "\x1b[O", "\x1b[200~", "\x1b[201~", "\x1b[<0;10;5M",
                             "\x1b[1;5:3A", "\x1b[57441;2u", "\x1b[57358u", "\xe2\x82\xac", "\xf0\x9f\x98\x80"}) {
    EXPECT_EQ(codes_of(report + "z"), std::vector<BiosKey>{chr(0x2C, 'z')}) << testing::PrintToString(report);
  }
}

TEST(KeyDecoder, UnknownAndBrokenSequencesAreReplayed) {
  const BiosKey alt_bracket = ext(0x1A), alt_o = ext(0x18), esc = chr(0x01, 27);
  // Dereferences each result unchecked, so the text may hold only characters that have a key.
  auto typed = [](std::string_view text) {
    std::vector<BiosKey> out;
    for (char c : text) out.push_back(*pc::char_key_code(static_cast<uint8_t>(c), 0));
    return out;
  };
  auto then = [](std::vector<BiosKey> head, const std::vector<BiosKey>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  // Forty digits are more than a 64-bit integer can hold, yet every one has to come back as a
  // typed key.
  const std::string long_digits(40, '7');
  struct Replay {
    std::string bytes;
    std::vector<BiosKey> keys;
  };
  // ESC and the byte after it are replayed as an Alt key and the rest as typed: ESC [ 9 9 z
  // becomes Alt+[, 9, 9, z. A new ESC breaks off the old sequence but starts its own, so ESC [ 5
  // ESC [ A gives Alt+[, 5 and then Up.
  const Replay cases[] = {
      {"\x1b[99z", then({alt_bracket}, typed("99z"))},
      {"\x1b[1;2;3;4A", then({alt_bracket}, typed("1;2;3;4A"))},
      {"\x1b[99~", then({alt_bracket}, typed("99~"))},
      {"\x1b[[Z", then({alt_bracket}, typed("[Z"))},
      {"\x1bOz", then({alt_o}, typed("z"))},
      {"\x1b[" + long_digits + "~", then({alt_bracket}, typed(long_digits + "~"))},
      {"\x1b[5\x01", {alt_bracket, chr(0x06, '5'), chr(0x1E, 1)}},
      {"\x1b[5\x1b[A", {alt_bracket, chr(0x06, '5'), ext(72)}},
      // Cut short by the timeout.
      {"\x1b[1;5", then({alt_bracket}, typed("1;5"))},
      {"\x1b[", {alt_bracket}},
      {"\x1bO", {alt_o}},
      {"\x1b\x1b", {esc, esc}},
      {"\x1b\x1b[", {esc, alt_bracket}},
      {"\x1b[[", then({alt_bracket}, typed("["))},
      // Broken UTF-8 loses its first byte only.
      {"\xd0" "a", typed("a")},
      {"\xe2\x82" "a", typed("a")},
      {"\xd0", {}},
      {"\x80\xbf\xff" "ab", typed("ab")},
  };
  for (const auto& c : cases) EXPECT_EQ(codes_of(c.bytes), c.keys) << testing::PrintToString(c.bytes);
}

TEST(KeyDecoder, HoldsAnIncompleteSequenceUntilItEndsOrTimesOut) {
  pc::KeyDecoder decoder;
  decoder.feed(bytes_of("a\x1b"));
  EXPECT_EQ(decoder.next()->code, chr(0x1E, 'a'));
  // The ESC after the a may be the start of a sequence, so next() gives nothing and pending() asks
  // for the timeout.
  EXPECT_FALSE(decoder.next());
  EXPECT_TRUE(decoder.pending());
  decoder.feed(bytes_of("[1;5"));
  EXPECT_FALSE(decoder.next());
  decoder.feed(bytes_of("D"));
  EXPECT_EQ(decoder.next()->code, ext(115));
  EXPECT_FALSE(decoder.pending());

  decoder.feed(bytes_of("\x1b"));
  decoder.flush_pending();
  EXPECT_FALSE(decoder.pending());
  decoder.feed(bytes_of("x"));  // after the timeout: Esc, then x, not Alt+X
  EXPECT_EQ(decoder.next()->code, chr(0x01, 27));
  EXPECT_EQ(decoder.next()->code, chr(0x2D, 'x'));
  EXPECT_FALSE(decoder.next());
}

TEST(KeyDecoder, ClearDiscardsWhatIsHeld) {
  pc::KeyDecoder decoder;
  decoder.feed(bytes_of("ab\x1b["));
  // The whole keys and the started sequence both have to go. If ESC [ survived, the A fed next
  // would complete it and come out as Up instead of the letter.
  decoder.clear();
  EXPECT_FALSE(decoder.pending());
  decoder.feed(bytes_of("A"));
  EXPECT_EQ(decoder.next()->code, chr(0x1E, 'A'));
}

TEST(KeyDecoder, HoldsABoundedNumberOfBytes) {
  pc::KeyDecoder decoder;
  const std::string flood(pc::KeyDecoder::kMaxHeld + 100, 'q');
  decoder.feed(bytes_of(flood));
  // The first feed is already 100 bytes over the limit and nothing is drained in between, so the
  // second meets a full buffer. Each q is one key, so the count equals the bytes kept.
  decoder.feed(bytes_of(flood));
  std::size_t count = 0;
  while (decoder.next()) ++count;
  EXPECT_EQ(count, pc::KeyDecoder::kMaxHeld);
}

// Random streams built from real sequences, their pieces and arbitrary bytes.
std::string random_stream(std::mt19937& random, std::size_t pieces) {
  static const std::vector<std::string> parts = {
      "\x1b", "[", "O", "1", ";", "5", "~", "A", "P", "u", "$", "^", "?", "27", "\x1b[", "\x1bO", "\x1b[1;",
      "\x1b[15;5~", "\x1b[1;3P", "\x1b[97;5u", "\x1b[27;5;13~", "\x1bOA", "\x1b[[A", "\x1b\x1b[B", "\x7f",
      "\x08", "\r", "\t", "\xd0\x96", "\xd0", "\x96", "\xe2\x82\xac", "x", "Z", "\x1b[?1u", "\x1b[12;3R"};
  std::string out;
  for (std::size_t i = 0; i < pieces; ++i) {
    // About one piece in three is a random byte, zero included. The generator's output is fixed by
    // the standard for a given seed, so a failing round can be repeated as long as the parts and
    // the order of the draws stay the same.
    if (random() % 3 == 0) out += static_cast<char>(random() % 256);
    else out += parts[random() % parts.size()];
  }
  return out;
}

TEST(KeyDecoder, ByteAtATimeGivesTheSameKeys) {
  std::mt19937 random(20261222);
  for (int round = 0; round < 300; ++round) {
    std::string stream = random_stream(random, 40);
    pc::KeyDecoder decoder;
    std::vector<pc::DecodedKey> split;
    for (char c : stream) {
      // The explicit length of one lets a zero byte through. No timeout passes between the bytes,
      // so the split must not show; the single flush after the loop matches the one in decode().
      decoder.feed(bytes_of(std::string_view(&c, 1)));
      drain(decoder, split);
    }
    decoder.flush_pending();
    drain(decoder, split);
    ASSERT_EQ(codes(split), codes_of(stream)) << testing::PrintToString(stream);
  }
}

TEST(KeyDecoder, TypingAfterAnyStreamComesThroughWhole) {
  std::mt19937 random(7);
  const std::string text = "Hello, world 1!";
  std::vector<BiosKey> expected;
  for (char c : text) expected.push_back(*pc::char_key_code(static_cast<uint8_t>(c), 0));
  for (int round = 0; round < 300; ++round) {
    pc::KeyDecoder decoder;
    std::vector<pc::DecodedKey> ignored, typed;
    decoder.feed(bytes_of(random_stream(random, 30)));
    drain(decoder, ignored);
    // Settles a sequence the stream left open; a held ESC would turn the H into Alt+H. Pieces of a
    // character may stay held past this, but H cannot continue one, so they are dropped and H
    // comes through.
    decoder.flush_pending();
    drain(decoder, ignored);
    decoder.feed(bytes_of(text));
    drain(decoder, typed);
    EXPECT_EQ(codes(typed), expected);
  }
}

TEST(KeyDecoder, NoPlainByteIsLostWithoutEscapes) {
  std::mt19937 random(99);
  for (int round = 0; round < 300; ++round) {
    std::string stream;
    for (int i = 0; i < 200; ++i) {
      auto b = static_cast<char>(random() % 256);
      // ESC is left out because it would draw the bytes after it into a sequence or an Alt key.
      // Other bytes can at most break UTF-8, which costs no printable character.
      if (b != '\x1b') stream += b;
    }
    std::string printable_in, printable_out;
    // Bytes from 0x80 up fail the range test whether char is signed, where they are negative, or
    // unsigned, where they exceed 0x7F.
    for (char c : stream)
      if (c >= 0x20 && c < 0x7F) printable_in += c;
    for (const auto& key : decode(stream)) {
      // The low byte of a printable key is the character itself. Keys without a character have
      // zero there, and control and code page characters fall outside the range, so both strings
      // are filtered alike.
      auto c = static_cast<char>(key.code & 0xFF);
      if (c >= 0x20 && c < 0x7F) printable_out += c;
    }
    ASSERT_EQ(printable_out, printable_in) << testing::PrintToString(stream);
  }
}

}  // namespace
