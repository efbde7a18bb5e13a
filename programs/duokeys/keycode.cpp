/*
 * Turns a raw BIOS key word and its shift state into one signed number, and that number into a
 * help line or an exit status. A key is mostly identified by its negated scan code, with separate
 * numbers where Shift has to be told apart from the plain key. The description table is searched
 * for exactly the numbers keyCode produces, so a change in the numbering must be made in both
 * places. Nothing is kept between calls.
 */
#include "keycode.h"

namespace {

// Scan 71 is Home and 83 is Del. The grey minus (74) and plus (78) lie between them and so follow
// the keypad rules too.
constexpr int kFirstKeypadScan = 71;
constexpr int kLastKeypadScan = 83;
constexpr int kFirstFunctionScan = 59;

struct Description {
  // In keyCode's numbering: the BIOS reports Shift-F2 as scan 85, so its entry is -85.
  int code;
  const char* text;
};

// F1's line is one character wider than the screen; the right edge cuts it.
const Description kDescriptions[] = {
    {-59, "\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0"
          " To return back to editor hit ESC "
          "\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0"},
    {-60, " F2 - enter contexts, page paremeters, macro keys"},
    {-61, " F3 - mark start line of selected fragment (see also \xE1trl-F3,ctrl-F4,F4)"},
    {-62, " F4 - cancel fragment selecting"},
    {-63, " F5 - shift visible text to the left"},
    {-64, " F6 - shift visible text to the right"},
    {-65, " F7 - set left margin in cursor position"},
    {-66, " F8 - shift surrent line to center position"},
    {-67, " F9 - switch russian/latinic keyboard modes"},
    {-68, " F10 - call menu"},
    {-85, " SHIFT-F2 - Change font in existing text"},
    {-86, " shift-F3 - mark start corner of selected block"},
    {-87, " shift-F4 - filling lines with spaces when formatting"},
    {-89, " shift-F6 - hypenation on/off"},
    {-90, " shift-F7 - set paragraph margins as in current paragraph"},
    {-91, " shift-F8 - delete all soft page delimiters below cursor"},
    {-93, " shift-F10 - switch on/off document formatter"},
    {-94, " ctrl-F1 - search for context defined by /context/s<F2> command"},
    {-95, " ctrl-F2 - replace s-context by r-context"},
    {-96, " ctrl-F3 - delete selected fragment and save it in the buffer"},
    {-97, " ctrl-F4 - insert saved fragment before cursor"},
    {-98, " ctrl-F5 - shift selected fragment to the left"},
    {-99, " ctrl-F6 - shift selected fragment to the right"},
    {-100, " ctrl-F7 - set paragraph indentation in cursor position"},
    {-101, " ctrl-F8 - reformat current or selected paragraph"},
    {-104, " ALT-F1 - Select other font. Then press digit 0-7"},
    {-105, " ALT-F2 - Turn underlining on and off"},
    {-106, " ALT-F3 - Turn italic on and off (fonts 1 or 3)"},
    {-107, " ALT-F4 - Turn boldface on and off (fonts 2 or 3)"},
    {-108, " Alt-F5 - Reformatting all paragraphs below cursor"},
    {-110, " alt-F7 - set right margin in cursor position"},
    {-111, " alt-F8 - rearrange all soft page delimiters"},
    {-112, " alt-F9 - Zoom window to full screen"},
    {-113, " alt-F10 - messages in Russian/in English"},
    {-71, " HOME - moves cursor up to first line of the window"},
    {-79, " END - moves cursor down to the last line of the window"},
    {-72, " UP - moves cursor in corresponding direction"},
    {-80, " DOWN - moves cursor in corresponding direction"},
    {-75, " LEFT - moves cursor in corresponding direction"},
    {-77, " RIGHT - moves cursor in corresponding direction"},
    {-73, " PgUp - go to the pred screen of the text"},
    {-81, " PgDn - go to the next screen of the text"},
    {-82, " INS - flip-flop for insert/overtype editing mode"},
    {-83, " DEL - Delete current character"},
    {-115, " ctrl-LEFT - moves cursor to the pred. word"},
    {-116, " ctrl-RIGHT - moves cursor to the next word"},
    {-119, " ctrl-HOME - changes color of screen in graphics mode"},
    {-117, " ctrl-END - turns on and off status line"},
    {-74, "MINUS - turns on and off prompt lines"},
    {-76, " REPEAT - repeates an action of the next pressed key"},
    {-28, " ENTER - break down the current line into two lines"},
    {-14, " BACKSPACE - Delete preceiding character"},
};

}  // namespace

int keyCode(uint16_t biosKey, uint8_t shiftState) {
  int scan = biosKey >> 8;
  bool character = (biosKey & 0xFF) != 0;
  bool shifted = shiftState & (kRightShift | kLeftShift);
  // Tested before the function keys, because these scan codes would also pass the plain "59 and
  // up" test and lose their Shift and Num Lock handling.
  if (scan >= kFirstKeypadScan && scan <= kLastKeypadScan) {
    // With Num Lock on the keypad types digits; a grey cursor key, which brings no
    // character then, stays a cursor key.
    if ((shiftState & kNumLock) && (character || shifted)) return kCharacterKey;
    // The offset of 70 gives shifted cursor keys numbers of their own: Home is -71 and Shift-Home
    // -141, next to the -139 and -140 of shifted Backspace and Enter.
    return shifted ? -(scan + 70) : -scan;
  }
  // The BIOS gives function keys another scan code under Shift, Ctrl or Alt, so the shift state is
  // not needed here: F1 is 59, Ctrl-F1 94, Alt-F1 104.
  if (scan >= kFirstFunctionScan) return -scan;
  // These keys keep their scan code under Shift, so the shift state has to make the difference.
  switch (scan) {
    case 0x01: return kKeyEsc;
    case 0x0E: return shifted ? -139 : -14;  // Backspace
    case 0x0F: return shifted ? -15 : -9;    // Tab
    case 0x1C: return shifted ? -140 : -28;  // Enter
    case 0x37: return -55;                   // keypad *
    default: return kCharacterKey;
  }
}

// A linear search that ends at the first match. Codes without an entry, such as 0 for a character
// key or -141 for Shift-Home, get the fallback text, so the result is never null.
const char* keyDescription(int code) {
  for (const Description& d : kDescriptions)
    if (d.code == code) return d.text;
  return "Key reserved";
}

// Negative codes wrap into a byte: -59 becomes 197 and -1 becomes 255. Codes from 0 down to -255
// keep distinct statuses.
int exitStatus(int code) { return code & 0xFF; }
