// The one table of PC keys: each base key with the codes the enhanced-keyboard BIOS gives
// for it plain, with Shift, with Ctrl and with Alt (scan code high, character low). Grey
// keys give character 0, as the DOS view expects. A code of 0 means the PC gives nothing.

#include <array>
#include <cctype>
#include <string>

#include "machine_keys.h"
#include "machine_utf8.h"
#include "terminal_present.h"

namespace pc {

namespace {

// One key's four codes. Where two modifiers are held, pick chooses one column; there are none for
// combinations.
struct Codes {
  BiosKey plain, shift, ctrl, alt;
};

struct NamedKey {
  std::string_view name;
  Codes codes;
};

// Packs a code as the BIOS returns it in AX: code(0x1E, 'a') is 1E61h. ext leaves the character 0,
// which dos_getch reports in two steps.
constexpr BiosKey code(int scan, int ch) { return static_cast<BiosKey>(scan << 8 | ch); }
constexpr BiosKey ext(int scan) { return code(scan, 0); }

// F1-F10: scan 59-68; Shift 84-93, Ctrl 94-103, Alt 104-113.
constexpr Codes function_key(int n) { return {ext(58 + n), ext(83 + n), ext(93 + n), ext(103 + n)}; }
// Shift makes no difference to the code of a grey key, so plain and Shift share one scan code.
constexpr Codes grey(int scan, int ctrl, int alt) { return {ext(scan), ext(scan), ext(ctrl), ext(alt)}; }
// The digit comes plain and the cursor key's code with Shift: Num7 is 4737h plain and 4700h with
// Shift, the latter the same as Home.
constexpr Codes num_pad(int scan, char digit, int ctrl) { return {code(scan, digit), ext(scan), ext(ctrl), 0}; }

// In Key order.
constexpr NamedKey kNamed[] = {
    {"F1", function_key(1)},
    {"F2", function_key(2)},
    {"F3", function_key(3)},
    {"F4", function_key(4)},
    {"F5", function_key(5)},
    {"F6", function_key(6)},
    {"F7", function_key(7)},
    {"F8", function_key(8)},
    {"F9", function_key(9)},
    {"F10", function_key(10)},
    {"F11", {ext(133), ext(135), ext(137), ext(139)}},
    {"F12", {ext(134), ext(136), ext(138), ext(140)}},
    {"Home", grey(71, 119, 151)},
    {"Up", grey(72, 141, 152)},
    {"PgUp", grey(73, 132, 153)},
    {"Left", grey(75, 115, 155)},
    {"Right", grey(77, 116, 157)},
    {"End", grey(79, 117, 159)},
    {"Down", grey(80, 145, 160)},
    {"PgDn", grey(81, 118, 161)},
    {"Ins", grey(82, 146, 162)},
    {"Del", grey(83, 147, 163)},
    // Keypad with Num Lock off; Shift gives the digit or sign.
    {"KP5", {ext(0x4C), code(0x4C, '5'), ext(0x8F), 0}},
    {"KP-", {code(0x4A, '-'), code(0x4A, '-'), ext(0x8E), ext(0x4A)}},
    {"KP*", {code(0x37, '*'), code(0x37, '*'), ext(0x96), ext(0x37)}},
    {"KP+", {code(0x4E, '+'), code(0x4E, '+'), ext(0x90), ext(0x4E)}},
    {"KP/", {code(0x35, '/'), code(0x35, '/'), ext(0x95), ext(0xA4)}},
    {"KPEnter", {code(0x1C, 13), code(0x1C, 13), code(0x1C, 10), ext(0xA6)}},
    {"Enter", {code(0x1C, 13), code(0x1C, 13), code(0x1C, 10), ext(0x1C)}},
    {"Esc", {code(0x01, 27), code(0x01, 27), code(0x01, 27), ext(0x01)}},
    {"Tab", {code(0x0F, 9), ext(0x0F), ext(0x94), ext(0xA5)}},
    {"Bksp", {code(0x0E, 8), code(0x0E, 8), code(0x0E, 127), ext(0x0E)}},
    {"Space", {code(0x39, ' '), code(0x39, ' '), code(0x39, ' '), code(0x39, ' ')}},
    // Num Lock on: Shift gives the cursor key back; Alt types a character by its code.
    {"Num0", num_pad(0x52, '0', 0x92)},
    {"Num1", num_pad(0x4F, '1', 0x75)},
    {"Num2", num_pad(0x50, '2', 0x91)},
    {"Num3", num_pad(0x51, '3', 0x76)},
    {"Num4", num_pad(0x4B, '4', 0x73)},
    {"Num5", num_pad(0x4C, '5', 0x8F)},
    {"Num6", num_pad(0x4D, '6', 0x74)},
    {"Num7", num_pad(0x47, '7', 0x77)},
    {"Num8", num_pad(0x48, '8', 0x8D)},
    {"Num9", num_pad(0x49, '9', 0x84)},
    {"Num.", num_pad(0x53, '.', 0x93)},
};
// key_code uses a Key as an index into kNamed. This proves only that the counts agree; the order
// of the rows has to be kept in step with the enum by hand.
static_assert(std::size(kNamed) == static_cast<std::size_t>(Key::NumDot) + 1);

// Ctrl gives the letter's place in the alphabet as its character. For 'q' on scan 10h the codes
// are 1071h, 1051h, 1011h and, with Alt, 1000h.
constexpr Codes letter(int scan, char ch) {
  return {code(scan, ch), code(scan, ch - 'a' + 'A'), code(scan, ch - 'a' + 1), ext(scan)};
}
// The last two arguments differ in kind: ctrl is a finished code, or 0 where the PC gives nothing,
// while alt is only a scan number that ext turns into a code.
constexpr Codes typed(int scan, char plain, char shifted, int ctrl, int alt) {
  return {code(scan, plain), code(scan, shifted), static_cast<BiosKey>(ctrl), ext(alt)};
}

// The keys that type characters, US layout.
constexpr Codes kTyped[] = {
    letter(0x10, 'q'), letter(0x11, 'w'), letter(0x12, 'e'), letter(0x13, 'r'), letter(0x14, 't'),
    letter(0x15, 'y'), letter(0x16, 'u'), letter(0x17, 'i'), letter(0x18, 'o'), letter(0x19, 'p'),
    letter(0x1E, 'a'), letter(0x1F, 's'), letter(0x20, 'd'), letter(0x21, 'f'), letter(0x22, 'g'),
    letter(0x23, 'h'), letter(0x24, 'j'), letter(0x25, 'k'), letter(0x26, 'l'), letter(0x2C, 'z'),
    letter(0x2D, 'x'), letter(0x2E, 'c'), letter(0x2F, 'v'), letter(0x30, 'b'), letter(0x31, 'n'),
    letter(0x32, 'm'),
    // Alt+1..Alt+0: 120..129.
    typed(0x02, '1', '!', 0, 120), typed(0x03, '2', '@', code(0x03, 0), 121),
    typed(0x04, '3', '#', 0, 122), typed(0x05, '4', '$', 0, 123), typed(0x06, '5', '%', 0, 124),
    typed(0x07, '6', '^', code(0x07, 0x1E), 125), typed(0x08, '7', '&', 0, 126),
    typed(0x09, '8', '*', 0, 127), typed(0x0A, '9', '(', 0, 128), typed(0x0B, '0', ')', 0, 129),
    typed(0x0C, '-', '_', code(0x0C, 0x1F), 0x82), typed(0x0D, '=', '+', 0, 0x83),
    typed(0x1A, '[', '{', code(0x1A, 0x1B), 0x1A), typed(0x1B, ']', '}', code(0x1B, 0x1D), 0x1B),
    typed(0x27, ';', ':', 0, 0x27), typed(0x28, '\'', '"', 0, 0x28), typed(0x29, '`', '~', 0, 0x29),
    typed(0x2B, '\\', '|', code(0x2B, 0x1C), 0x2B), typed(0x33, ',', '<', 0, 0x33),
    typed(0x34, '.', '>', 0, 0x34), typed(0x35, '/', '?', 0, 0x35),
};

// Alt wins over Ctrl and Ctrl over Shift, so Shift+Alt+F1 gives the code of Alt+F1. A table entry
// of 0 becomes no value, so callers never see 0 as a key.
std::optional<BiosKey> pick(const Codes& codes, uint8_t modifiers) {
  BiosKey key = modifiers & kAlt    ? codes.alt
                : modifiers & kCtrl  ? codes.ctrl
                : modifiers & kShift ? codes.shift
                                     : codes.plain;
  if (key == 0) return std::nullopt;
  return key;
}

// The key that types a character, and whether it takes Shift.
struct Typing {
  const Codes* codes = nullptr;
  bool shifted = false;
};

// Built on first use and indexed by character. Its pointers lead into the constant tables kTyped
// and kNamed, so they stay valid.
const std::array<Typing, 128>& typing_table() {
  static const std::array<Typing, 128> table = [] {
    std::array<Typing, 128> t{};
    auto enter = [&](const Codes& codes) {
      // The low byte of a code is its character, and the first key to claim a character keeps it.
      // The keypad is not entered, so "5" is the key of the top row, 0635h.
      if (auto c = static_cast<uint8_t>(codes.plain); c < 128 && !t[c].codes) t[c] = {&codes, false};
      if (auto c = static_cast<uint8_t>(codes.shift); c < 128 && !t[c].codes) t[c] = {&codes, true};
    };
    for (const Codes& codes : kTyped) enter(codes);
    // These named keys also type characters. Only plain and Shift are looked at, so line feed,
    // which needs Ctrl+Enter, has no entry and a quoted text containing it is refused.
    for (Key key : {Key::Bksp, Key::Tab, Key::Enter, Key::Esc, Key::Space})
      enter(kNamed[static_cast<int>(key)].codes);
    t[0] = {};  // Shift+Tab's character 0 types nothing
    return t;
  }();
  return table;
}

// Names match exactly, case included. An unknown name and a known key without a code for these
// modifiers both give no value; no_key_words tells the two apart.
std::optional<BiosKey> named_key_code(std::string_view name, uint8_t modifiers) {
  for (const NamedKey& key : kNamed)
    if (key.name == name) return pick(key.codes, modifiers);
  return std::nullopt;
}

// A quoted text with \" and \\ escapes: one key per character. UTF-8 characters of code
// page 866 come without a scan code, as characters typed by their code do on the PC.
std::optional<std::vector<BiosKey>> text_keys(std::string_view text) {
  std::vector<BiosKey> keys;
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<uint8_t>(text[i]);
    if (c == '\\') {
      // A backslash may stand only before a quote or another backslash; at the end of the text or
      // before anything else it makes the whole text invalid.
      if (i + 1 == text.size() || (text[i + 1] != '"' && text[i + 1] != '\\')) return std::nullopt;
      c = static_cast<uint8_t>(text[++i]);
    } else if (c == '"') {
      // A bare quote inside means that the token was not one quoted text.
      return std::nullopt;
    }
    if (c < 0x80) {
      auto key = char_key_code(c, 0);
      if (!key) return std::nullopt;
      keys.push_back(*key);
      continue;
    }
    Utf8Character character = read_utf8(text.substr(i));
    // Zero covers both broken UTF-8 and a character that code page 866 lacks; either refuses the
    // whole text rather than dropping a character.
    uint8_t code = character.status == Utf8Character::whole ? cp866_byte(character.code_point) : 0;
    if (!code) return std::nullopt;
    keys.push_back(code);
    // The loop's own step covers one byte, so only the rest is added: "А" takes two bytes, pushes
    // 0080h and moves i on by one here.
    i += character.length - 1;
  }
  return keys;
}

}  // namespace

std::optional<BiosKey> key_code(Key key, uint8_t modifiers) {
  return pick(kNamed[static_cast<int>(key)].codes, modifiers);
}

// Finds the key that types the character and adds the Shift it needs: "!" becomes the "1" key with
// Shift, 0221h. As Alt wins in pick, "A" with Alt gives 1E00h, the same as "a".
std::optional<BiosKey> char_key_code(uint8_t ch, uint8_t modifiers) {
  if (ch >= 128) return std::nullopt;
  const Typing& typing = typing_table()[ch];
  if (!typing.codes) return std::nullopt;
  return pick(*typing.codes, modifiers | (typing.shifted ? kShift : 0));
}

// One printable character is looked up as a character, anything else as a name from kNamed.
std::optional<BiosKey> key_code(std::string_view base, uint8_t modifiers) {
  if (base.size() == 1 && std::isprint(static_cast<unsigned char>(base[0])))
    return char_key_code(static_cast<uint8_t>(base[0]), modifiers);
  return named_key_code(base, modifiers);
}

// Reads either a quoted text, which may give many keys, or one key with prefixes such as "C-Home".
// An empty quoted text is valid and gives an empty list; no value means the token is wrong.
std::optional<std::vector<BiosKey>> script_token_keys(std::string_view token, bool num_lock) {
  if (token.size() >= 2 && token.front() == '"' && token.back() == '"')
    return text_keys(token.substr(1, token.size() - 2));
  uint8_t modifiers = 0;
  // A prefix is taken only while something follows it, so in "C--" the last dash remains as the
  // key: Ctrl with "-", 0C1Fh. Names such as "KP-" are not touched, as their second character is
  // no dash.
  while (token.size() > 2 && token[1] == '-') {
    uint8_t modifier = token[0] == 'S' ? kShift : token[0] == 'C' ? kCtrl : token[0] == 'A' ? kAlt : 0;
    // An unknown letter before the dash or the same prefix twice refuses the token.
    if (!modifier || (modifiers & modifier)) return std::nullopt;
    modifiers |= modifier;
    token.remove_prefix(2);
  }
  std::optional<BiosKey> key;
  if (token.size() == 1) {
    // A single character only after a prefix ("A-x"); plain text is written quoted.
    auto c = static_cast<unsigned char>(token[0]);
    // Lower case is used so that "C-A" and "C-a" mean the same key; Shift has to be written as
    // "S-".
    if (modifiers && std::isgraph(c)) key = char_key_code(static_cast<uint8_t>(std::tolower(c)), modifiers);
  } else {
    // With Num Lock on, the middle keypad key types its digit: "KP5" gives 4C35h instead of 4C00h.
    key = named_key_code(num_lock && token == "KP5" ? "Num5" : token, modifiers);
  }
  if (!key) return std::nullopt;
  return std::vector<BiosKey>{*key};
}

// Explains a token that script_token_keys refused. It strips the prefixes again, collecting their
// names, to tell a mistyped token from a real key for which the PC has no code.
std::string no_key_words(std::string_view token) {
  const std::string whole(token);
  std::string with;
  for (std::string seen; token.size() > 2 && token[1] == '-' && std::string_view("SCA").find(token[0]) != std::string_view::npos;) {
    if (seen.find(token[0]) != std::string::npos) return "unknown token " + whole;
    seen += token[0];
    with += std::string(with.empty() ? "" : " and ") + (token[0] == 'S' ? "Shift" : token[0] == 'C' ? "Ctrl" : "Alt");
    token.remove_prefix(2);
  }
  if (with.empty()) return "unknown token " + whole;
  if (token == "NumLock") return whole + ": NumLock takes no Shift, Ctrl or Alt";
  // Asks whether the key exists without modifiers. "C-1" passes, as "1" alone has a code, and ends
  // as "the PC gives no key for 1 with Ctrl".
  const bool known = token.size() == 1 ? std::isgraph(static_cast<unsigned char>(token[0])) &&
                                             char_key_code(static_cast<uint8_t>(std::tolower(token[0])), 0)
                                       : named_key_code(token, 0).has_value();
  if (!known || script_token_keys(whole)) return "unknown token " + whole;
  return whole + ": the PC gives no key for " + std::string(token) + " with " + with;
}

// The first token, in the order below, that gives the key back: worked out from the tables
// the tokens are read with, without writing and reading back each candidate.
std::optional<std::string> key_token(BiosKey key) {
  const auto ch = static_cast<uint8_t>(key & 0xFF);
  // The code must match in full, scan code included: 1E61h gives a quoted "a", but 0061h does not.
  // The blank is left out here and comes out as Space.
  if (ch > ' ' && ch < 127 && char_key_code(ch, 0) == key)
    return std::string("\"") + (ch == '"' || ch == '\\' ? "\\" : "") + char(ch) + '"';
  struct Prefix {
    std::string_view text;
    uint8_t modifiers;
  };
  // The plain name is tried first, so 4700h, which Home gives with and without Shift, is written
  // "Home".
  constexpr Prefix kNone{"", 0}, kS{"S-", kShift}, kC{"C-", kCtrl}, kA{"A-", kAlt};
  // Keypad keys last: most of their codes are those of the grey keys and Enter.
  for (bool keypad : {false, true})
    for (const NamedKey& named : kNamed) {
      // The first pass skips the keypad and the second takes nothing else, so 1C0Dh is written
      // "Enter" and not "KPEnter".
      if ((named.name.starts_with("KP") || named.name.starts_with("Num")) != keypad) continue;
      for (const Prefix& prefix : {kNone, kS, kC, kA})
        if (pick(named.codes, prefix.modifiers) == key) return std::string(prefix.text) + std::string(named.name);
    }
  for (const Codes& typing : kTyped)
    for (const Prefix& prefix : {kC, kA, kS}) {
      // Takes the character the key types plain and tries it with each prefix: 1E01h is found as
      // "C-a", 1E00h as "A-a".
      const auto c = static_cast<unsigned char>(typing.plain & 0xFF);
      if (std::isgraph(c) && char_key_code(static_cast<uint8_t>(std::tolower(c)), prefix.modifiers) == key)
        return std::string(prefix.text) + char(c);
    }
  // Characters above ASCII are typed without a scan code, as text_keys produces them. The text is
  // read back here to make sure that it gives this one key.
  if (ch >= 0x80 && key >> 8 == 0)
    if (std::string text = "\"" + std::string(cp866_character(ch)) + '"'; script_token_keys(text) == std::vector<BiosKey>{key})
      return text;
  // No token types this code, for example 0041h: a capital "A" from the keyboard carries scan code
  // 1Eh.
  return std::nullopt;
}

// Translates the modifiers into the bits of the BIOS shift flags, where 02h is the left Shift key,
// 04h Ctrl and 08h Alt. The bits add up: Shift with Alt gives 0Ah.
uint8_t shift_state_bits(uint8_t modifiers) {
  return (modifiers & kShift ? 0x02 : 0) | (modifiers & kCtrl ? 0x04 : 0) | (modifiers & kAlt ? 0x08 : 0);
}

}  // namespace pc
