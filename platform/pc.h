#pragma once
// The emulated PC: everything above this layer sees DOS, the BIOS, video memory and ports
// through these calls, and nothing else of the machine it really runs on.
//
// The machine starts itself on first use. The first program of a session creates the
// shared video memory and owns the terminal; the programs it starts map the same memory.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace pc {

// ---- Memory ---------------------------------------------------------------------------
constexpr uint16_t kColorSegment = 0xB800;     // 32 KiB: text pages and CGA graphics
constexpr uint16_t kMonoSegment = 0xB000;      // 4 KiB
constexpr uint16_t kBiosDataSegment = 0x0040;  // BIOS data area (0040:0049 mode, 0040:0065 mode register)
// In mode 12h: the 640 x 480 picture, one byte a pixel (its colour 0 to 15), rows from the
// top. It is larger than a segment: reach it through memory(), not peekb and pokeb.
constexpr uint16_t kVgaSegment = 0xA000;
constexpr uint8_t kVgaGraphicsMode = 0x12;
constexpr int kVgaWidth = 640, kVgaHeight = 480;

// Start of a segment in this session's memory, or nullptr for a segment that is not backed.
uint8_t* memory(uint16_t segment);
// Size in bytes of a backed segment (0 otherwise).
std::size_t memory_size(uint16_t segment);
uint8_t peekb(uint16_t segment, uint16_t offset);
void pokeb(uint16_t segment, uint16_t offset, uint8_t value);
// After a drawing changed a graphics mode's picture: where a terminal shows it, waits for
// the frame that shows the change (two frame periods at most), so that drawing is seen as
// it goes on, as on the PC. No wait when the picture goes to a file or nobody sees it.
void picture_changed();
// Characters of code page 866 that a program drew into a graphics mode's picture, each in
// a cell of cell_width x cell_height pixels, the first with its top left at (x, y) from the
// picture's top left, in the picture's colour number `colour`. A terminal that shows the
// picture as symbols shows these cells as the characters themselves. A character drawn in
// a cell takes the place of the one there before; a new mode forgets them all.
void picture_text(int x, int y, int cell_width, int cell_height, std::string_view text, int colour,
                  bool underline = false);
// False once a picture could not be written to the file KELVORA_GRAPHICS names (the
// program says so at its end, and should end with a status that tells it).
bool pictures_written();

// ---- Ports and interrupts ---------------------------------------------------------------
constexpr uint16_t kStatusPort = 0x3DA;      // bits 0 and 3 toggle on every read
constexpr uint16_t kMonoModePort = 0x3B8;    // mode control; bit 3 clear = video off
constexpr uint16_t kColorModePort = 0x3D8;

uint8_t inportb(uint16_t port);
void outportb(uint16_t port, uint8_t value);
void disable();  // interrupts off (nothing to do here, kept for the retrace rule)
void enable();

struct Regs {
  uint8_t al = 0, ah = 0, bl = 0, bh = 0, cl = 0, ch = 0, dl = 0, dh = 0;
  uint16_t di = 0, es = 0;

  uint16_t ax() const { return static_cast<uint16_t>(ah << 8 | al); }
  uint16_t cx() const { return static_cast<uint16_t>(ch << 8 | cl); }
  uint16_t dx() const { return static_cast<uint16_t>(dh << 8 | dl); }
  void set_ax(uint16_t v) { ah = v >> 8; al = v & 0xFF; }
  void set_cx(uint16_t v) { ch = v >> 8; cl = v & 0xFF; }
  void set_dx(uint16_t v) { dh = v >> 8; dl = v & 0xFF; }
};

// BIOS video service: AH = 00h set mode (mode 12h only where a picture can be shown: a
// terminal on standard output or KELVORA_GRAPHICS naming a file, in a program built with
// the graphics display), 01h cursor shape, 02h cursor position, 03h read
// cursor, 05h active page, 06h/07h scroll up/down, 08h read cell, 09h write cells,
// 0Eh teletype, 0Fh read mode; AX = 1130h font information (DL = rows - 1 on the VGA);
// AH = FEh shadow buffer (ES unchanged: there is no multitasker).
void int10(Regs& r);
// Equipment word (bits 4-5: initial video mode, both set = 80 x 25 monochrome).
uint16_t int11();
// DOS: AX = 2B01h with CX = 4445h, DX = 5351h is the multitasker check (AL = FFh: none).
void int21(Regs& r);

// ---- Keyboard -------------------------------------------------------------------------
// Keys come from the type-ahead first, then from the terminal (standard input a terminal)
// or the key script (otherwise). In a scripted run a test for a waiting key reads the
// script too, and the end of the script ends the program (status 3) whether it waits or
// peeks, so a polling loop never hangs.
// DOS 07h: one character without echo; an extended key gives 0, then its scan code.
int dos_getch();
// DOS 0Ch with AL = 07h: empties the type-ahead (not in a scripted run), then dos_getch().
int dos_flush_getch();
// DOS 0Ch alone: empties the type-ahead.
void dos_flush_keys();
// DOS 0Bh: true when a key is waiting.
bool dos_key_ready();
// BIOS int 16h: AH = 00h waits for a key (scan code high, character low), AH = 01h peeks
// without taking it, AH = 02h the shift state (bit 0 right Shift, 1 left Shift, 2 Ctrl, 3 Alt, 5 Num Lock).
uint16_t bios_read_key();
bool bios_peek_key(uint16_t& code);
uint8_t bios_shift_state();

// ---- Console output (the BIOS teletype into video memory at the cursor) -----------------
void dos_putc(char c);  // DOS 02h; 7 sounds the bell
constexpr int kStdout = 1;
constexpr int kStderr = 2;
// DOS handle write to standard output or standard error. Error-stream text also goes to
// the real standard error when that is not the terminal.
void dos_write(int handle, std::string_view text);
// Plain formatted output: printf into a bounded buffer, then dos_write to standard output.
int dos_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int dos_eprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// ---- Files (text mode: CR LF on disk, '\n' in memory) -----------------------------------
// The most a text file of this suite may hold: a larger one is refused, not cut.
constexpr std::size_t kMaxTextFile = 4u << 20;
// The whole file, line ends as '\n' (a bare LF counts too); nullopt when it cannot be opened,
// is no regular file or holds more than kMaxTextFile bytes.
std::optional<std::string> read_text_file(const char* path);
// The same for a file the user named, with the reason when it is not read, in one line that
// names the file and is safe to print: it cannot be opened (and why), it is a folder, a
// device, a FIFO or anything else but a regular file (none of them opened for long or
// waited on), or it holds more than `limit` bytes (the limit is named).
struct TextFileRead {
  std::optional<std::string> text;
  std::string error;  // "big.keys is too big: 6.0 MB, over the limit of 128 KB"
};
TextFileRead read_text_file_checked(const char* path, std::size_t limit = kMaxTextFile);
// The last `most` bytes of a file as they stand (all of a shorter one; no line ends
// changed): for the end of a record that only ever grows.
std::optional<std::string> read_file_end(const char* path, std::size_t most);
// Replaces the file atomically with the text, '\n' written as CR LF; false on any failure
// (nothing of the old file is lost then). A symbolic link to a file stays, and the file it
// points to is replaced. Refused, with nothing replaced: a file the user may not write
// (whoever the user is), a device, FIFO, socket or directory, a dangling or looping link.
// `lasting` reaches the disk before it replaces the old file (the problem's files, a user's
// text); `handover` is only replaced atomically: a file the next program reads at once,
// which a crash of the machine would leave stale anyway.
enum class Durability { lasting, handover };
bool write_text_file(const char* path, std::string_view text, Durability durability = Durability::lasting);
// Removes new copies of the files that a killed write left beside them (none that a running
// write holds).
void remove_stale_copies(std::initializer_list<const char*> paths);
// DOS 43h (get attributes): true when a file or a directory of that name is there.
bool file_exists(const char* path);
// True when anything at all stands at the name: a file, a folder, a device, a link that
// leads nowhere.
bool name_taken(const char* path);
// True when both names reach one and the same file that is there (through links too).
bool same_file(const char* a, const char* b);
// Appends the bytes in one write (the file is made when missing), so that a program killed
// at any moment leaves only whole lines; false on failure or when the path is no regular file.
bool append_file(const char* path, std::string_view bytes);
// Folders, for a program that makes one; each says how it failed (an empty code: it did not).
bool is_folder(const char* path);  // a folder, or a link to one
std::error_code make_folders(const char* path);  // with the folders above it that are missing
std::error_code rename_name(const char* from, const char* to);  // a file or a folder
// A file, a link (not what it leads to) or an empty folder.
std::error_code remove_name(const char* path);
std::error_code remove_tree(const char* path);  // a folder with everything in it, or a file
std::error_code list_folder(const char* path);  // whether the folder can be listed
std::error_code enter_folder(const char* path);  // it becomes the current folder
// Text of code page 866 as UTF-8, for files read by today's tools; control codes become blanks.
std::string utf8_of_cp866(std::string_view text);

// The first character of UTF-8 text (not empty) in code page 866: kept as its byte where the
// code page has it; written in a plain form where it has one ("é" as "e", "²" as "2", "€" as
// "EUR", curly quotes as straight ones, dashes as "-", "…" as "...", a tab or any other space
// as a blank, a soft hyphen or a zero width space as nothing); missing otherwise (an emoji,
// a CJK character, a control code). Invalid: the bytes are no UTF-8 there.
struct Cp866Letter {
  enum Kind : uint8_t { kept, plain, missing, invalid } kind = invalid;
  std::size_t length = 1;    // the bytes of UTF-8 it takes (1 when invalid)
  char32_t code_point = 0;   // but for invalid
  std::string cp866;         // kept and plain: what is written
};
Cp866Letter cp866_letter(std::string_view utf8);
// A character as a message names it, safe to print: "é" (with its code point: "é" (U+00E9)),
// "the no-break space (U+00A0)", or the code point alone for one that shows nothing.
std::string character_words(char32_t code_point, bool with_code_point);
// What a plain letter became: "\"é\" written as e", "the tab (U+0009) written as a blank".
std::string plain_form_words(const Cp866Letter& letter);

// A line of this machine's text (code page 866) in UTF-8, each byte as the screen shows it.
std::string screen_text_utf8(std::string_view text);
// PC colour 0..15 as the VGA shows it: 0xRRGGBB.
uint32_t vga_rgb(int colour);

// ---- Text for the user -------------------------------------------------------------------
// Text from a file or from the user as it may be printed, on a terminal or not: every
// control character (C0 but the line end, and the tab unless `tabs` says so; DEL; C1) and
// every byte that is not UTF-8 is shown as an escape such as \x1b, so that none of them
// can act on a terminal. Valid UTF-8 passes as it is.
enum class Tabs { keep, escape };
std::string printable(std::string_view text, Tabs tabs = Tabs::keep);

// The value of an environment variable (nullopt when it is not set).
std::optional<std::string> environment_variable(const char* name);

// ---- Clock --------------------------------------------------------------------------
long dos_time_seconds();
// Seconds of the calendar (UTC) for a time stamp: no screen shown, no pause.
long calendar_seconds();
void delay_ms(int milliseconds);  // the screen is shown first

// ---- Child programs -------------------------------------------------------------------
// Starts a program of the suite (looked for beside this executable, then on PATH, no
// shell) with at most one argument, in this session, and waits for its end. Returns
// false when it could not be started; its exit status is not reported.
bool run_child(std::string_view program, std::string_view argument);
// Why the last run_child did not start its program, in a line for the user
// ("kelvora2: not found beside kelvora or on PATH").
std::string child_failure();
// Starts the program ahead, held before its session begins, so that most of its start is
// over when run_child with the same program and argument lets it go; any other run_child,
// or this program's end, ends it without its having done anything.
void prepare_child(std::string_view program, std::string_view argument);
// The folder this executable lies in ("" when it cannot be told).
std::string program_directory();

// ---- Key recording and replay ----------------------------------------------------------
// Every key a program of this session takes is kept in the session's journal and, from
// record_keys on, appended to the file as a key script (one key a line, a comment line
// naming each program as it starts reading), so that the script on standard input repeats
// the session. The file starts anew with what the journal holds. False when the file
// cannot be written.
bool record_keys(const char* path);
// Replaces the file with the bytes as they are (no line ends changed) and reads it back:
// true only when the copy is really there.
bool keep_file(const char* path, std::string_view bytes);
// The keys go to a file (record_keys succeeded).
bool keys_recorded();
// The programs of this session take their keys from the script first; where it ends, the
// keyboard (or the key script on standard input) takes over. Nothing is shown until then.
// False when it is too long or refused.
constexpr std::size_t kMaxReplay = 128 * 1024;  // bytes of a script replay_keys takes
bool replay_keys(std::string_view script);
// Why replay_keys refuses a script, with the line, safe to print ("line 3: @screen writes
// a file, and a script to resume plays keys only"); "" when it holds only keys. A script
// to resume may come from someone else: it presses keys and does nothing else, so no
// directive is played (@screen writes a file, @sleep holds the keyboard for minutes), and
// a token that is no key is refused before anything is played.
std::string replay_refusal(std::string_view script);
// The keys of this session so far, as recorded (without the file's header).
std::string_view session_keys();

// ---- Steps of the choice: taking back, going on ----------------------------------------
// Where the choice began (choice), a step of it ended (step: a mark, an answer, a drop) or
// it ended with its winner (finished), noted in the session's keys as a comment line
// ("# step: Answer: Elm Court against Riverside, question 2"). words: code page 866.
enum class Mark : uint8_t { choice, step, finished };
void mark_keys(Mark mark, std::string_view words);
// The marks of a key script: whether it begins a choice, and for the last one begun, its
// last step's words and whether it finished; end: where the last mark's line ends.
struct ScriptMarks {
  bool choice = false, finished = false;
  std::optional<Mark> last;
  std::size_t end = 0;
  std::string words;  // the last mark's (UTF-8, as the script holds them)
  std::string step;   // the last step's of the last choice ("" when it has none)
};
ScriptMarks marks_of(std::string_view script);
// Counts the events appended to the decision record; false while the record stays silent:
// during a take-back's replay, whose events the record holds already.
bool count_record_events(std::size_t events);
// The session's leader starts its session anew after a take-back (kelvora does).
void allow_restarts();
// The last step of the choice taken back: the session's keys up to the mark before it are
// set to replay, silently, in the session started anew. words: the step's; voids: the
// record's events since that mark. nullopt when the choice has no step to take back (or
// the leader cannot start anew).
struct TakenBack {
  std::string words;
  uint32_t voids;
};
std::optional<TakenBack> take_back();
// After take_back: ends this program and every one above it but the leader, whose
// run_child then returns false with session_restarting() true.
[[noreturn]] void restart_session();
// In the leader, after a program of the choice was killed: the session is to start again at
// the last step (its keys since then are lost with the program). words: that step's ("" at
// the choice's start); voids: the record's events since. nullopt when it cannot: during a
// replay, after the winner, or killed again at the same step.
std::optional<TakenBack> restart_at_last_step(std::string_view program);
bool session_restarting();
// In the leader, as its session starts anew: the journal, the marks, the record's count
// and the recording's file begin again.
void start_session_again();
// What a take-back has to say (" Answer taken back: ... "), once its replay has ended.
std::optional<std::string> take_notice();

// ---- Ending ---------------------------------------------------------------------------
// A line for standard error at the session's end, once the terminal is the shell's again:
// what happened that the screen could not show, or that a run without a screen would
// miss. The session leader says it for any of its programs (what does not fit in the
// session's memory, 2 KB, is left out).
void say_at_end(std::string_view line);
// DOS 4Ch: ends the program with the status; the screen is shown and, in the session
// leader, the terminal restored.
// std::exit does the same.
[[noreturn]] void dos_exit(int code);
// Ctrl+C at the terminal ends every program of the session with this status.
constexpr int kInterruptedStatus = 130;
// The session leader's last line, printed on the terminal once it is restored, also when
// a signal ends the leader (but the hang-up, which leaves no terminal). The function makes
// it ahead, at every mark, in each program of the session that names it: the leader, and
// every program that marks, as a signal's end cannot make it.
void say_on_leaving(std::string (*line)());
// The program the last run_child started was killed by a signal.
bool child_was_killed();

}  // namespace pc
