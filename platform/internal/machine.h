#pragma once
// Inside the emulated PC: the state one session shares, and the hooks between its parts.

#ifndef KELVORA_PLATFORM_INTERNALS
#error "a header of the platform's own: include pc.h, or link platform_internals (tests, bench, fuzz)"
#endif

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "pc.h"
#include "pc_testing.h"
#include "terminal.h"
#include "terminal_present.h"

namespace pc::machine {

// BIOS data area offsets (segment 0040h).
enum BiosData : uint16_t {
  kEquipment = 0x10,     // word
  kShiftFlags = 0x17,
  kMode = 0x49,
  kColumns = 0x4A,       // word
  kPageSize = 0x4C,      // word
  kPageStart = 0x4E,     // word
  kCursorPos = 0x50,     // 8 words: column low, row high
  kCursorEnd = 0x60,     // cursor end line, then start line at 0x61
  kCursorStart = 0x61,
  kActivePage = 0x62,
  kCrtcPort = 0x63,      // word
  kModeControl = 0x65,
  kPalette = 0x66,
  kRowsMinusOne = 0x84,
  kCharHeight = 0x85,    // word
  kKeyboardLeds = 0x97,  // bit 1: Num Lock on
};

constexpr std::size_t kColorSize = 0x8000;
constexpr std::size_t kMonoSize = 0x1000;
constexpr std::size_t kBiosSize = 0x100;
constexpr std::size_t kTypeAheadSize = 2048;
constexpr uint32_t kMagic = 0x4B4C5650;  // identifies a segment made by this layer
constexpr uint32_t kLayoutVersion = 10;
constexpr std::size_t kRecordPathSize = 256;
constexpr std::size_t kReplaySize = kMaxReplay;
constexpr std::size_t kLostAppendsSize = 512;
constexpr std::size_t kSaidAtEndSize = 2048;
constexpr std::size_t kMaxMarks = 4096;
constexpr std::size_t kMarkWordsSize = 96;
// A flush of the type-ahead discards only keys that have waited longer than this: a key
// typed long before a screen was shown does not act on it, and a burst that came in one
// read (a paste, a remote link, quick typing) is not lost.
constexpr uint32_t kStaleKeyMs = 100;

// A key in the type-ahead, with the shift state it was typed with and when it came (the
// host's steady time in milliseconds, wrapping).
struct TypedKey {
  uint16_t code;
  uint8_t shift;
  uint32_t arrived;
};

// What the session leader learnt of its terminal when it set it up, for every program of
// the session (all zero: nothing was learnt).
struct TerminalFacts {
  uint8_t erase_is_ctrl_h;  // its erase character (VERASE) is ^H
  uint8_t eight_bit_meta;   // Alt sets the eighth bit: the terminal said so of its modes
  uint8_t cursor_style;     // the cursor's shape it had (DECSCUSR 1..6), 0: not told
  uint8_t attributes_told;  // it answered the primary device attributes request
  char attributes[64];      // their parameters ("62;4;22"), ended by a zero
};

// Where a step of the choice ended in the session's keys: the journal's size then, the
// record's events then, and the step in words (code page 866).
struct KeyMark {
  uint32_t journal_end;
  uint32_t record_events;
  uint8_t kind;  // a Mark
  char words[kMarkWordsSize];
};

// What the session's standard input holds a key script in.
enum ScriptInput : uint8_t { kScriptNotLooked = 0, kScriptInFile = 1, kScriptInStream = 2 };

// Everything a session shares. Plain data at fixed offsets, so every program of the
// session (built from the same sources) reads the same layout.
struct Shared {
  uint32_t magic;
  uint32_t version;
  uint32_t size;
  uint8_t adapter;          // Adapter: 0 VGA, 1 monochrome
  uint8_t mode_port[2];     // last value written to 3B8h and 3D8h
  uint8_t status_port;      // 3DAh
  uint8_t color[kColorSize];
  uint8_t mono[kMonoSize];
  uint8_t bios[kBiosSize];
  TypedKey keys[kTypeAheadSize];  // the type-ahead ring
  uint32_t key_head;
  uint32_t key_count;
  uint16_t pending_scan;    // 100h | scan code: DOS 07h gives it on the next read
  uint32_t terminal_read;   // when a program of the session last read the terminal (steady ms)
  TerminalRecord record;    // what the terminal shows now
  TerminalFacts terminal;
  uint8_t script_end;       // the status a program ended with when the key script ended or was bad (0: none)
  // The session's keys written as a key script ("": not recorded), and the program that
  // read the last of them (numbered by programs_started), so each new reader is named.
  char record_path[kRecordPathSize];
  uint32_t record_reader;
  uint32_t programs_started;
  // The files an append failed on in this session, each name ended by '\n': nothing more
  // is added to them, as a line after a lost one would tell a wrong story.
  char lost_appends[kLostAppendsSize];
  // What the session leader says on standard error at its end, for all its programs.
  char said_at_end[kSaidAtEndSize];
  // Its last line (say_on_leaving), made again whenever what it says changes.
  terminal::ReadyLine leaving_line;
  // A key script played before the keyboard takes over: bytes up to replay_size, read on
  // from replay_pos by whichever program of the session asks for a key.
  uint32_t replay_size;
  uint32_t replay_pos;
  // A key script in a regular file is read at the session's own offset, which every
  // program takes up (a ScriptInput).
  uint8_t script_state;
  uint64_t script_offset;
  // The pipe on which the child started last tells its parent that its program has ended,
  // before its process is gone, and the socket on which a child started ahead waits to be
  // let go (-1: none); only a child of that parent (by pid) takes them up.
  int32_t end_report_fd;
  int32_t hold_fd;
  int32_t end_report_parent;  // 0: none
  char replay[kReplaySize];
  // The session's keys as they are recorded (journal_filed bytes of them in the recording's
  // file so far), with the marks the programs set where a step ended.
  uint32_t journal_size;
  uint32_t journal_filed;
  uint8_t refile;           // the file holds a replay to come: written whole from the journal at its end
  uint32_t mark_count;
  uint32_t record_events;   // events the decision record took in this session
  uint8_t replay_active;    // a replayed script is not taken whole yet: nothing is shown
  uint8_t replay_silent;    // and the record stays silent: a take-back's replay
  uint32_t silent_until;    // until the journal has come back to this size, at a mark
  uint32_t restarted_at;    // the mark a killed program's restart went back to (journal size)
  uint8_t restarts_allowed; // the leader starts its session again after a take-back
  uint8_t restart;          // a take-back: every program but the leader ends
  uint8_t interrupted;      // Ctrl+C: every program of the session ends
  char notice[kMarkWordsSize + 16];  // what the replay's end is to show (a take-back)
  KeyMark marks[kMaxMarks];
  char journal[kReplaySize];
};

// Every program of the session maps the same bytes, and video memory is read as 16-bit
// cells (character low, attribute high), as on the PC.
static_assert(std::is_trivially_copyable_v<Shared> && std::is_standard_layout_v<Shared>);
static_assert(std::endian::native == std::endian::little, "cells are little-endian words");

Shared& shared();
// Whether this program has its session yet (shared() starts it).
bool session_started();
// The segment that children inherit (nullptr without shared memory: they start sessions
// of their own). In a session leader not started yet it is made now, its machine powered
// on and its terminal set up only when the session starts: a child started ahead can
// begin meanwhile, as it takes nothing from the session before it is let go.
Shared* segment_for_children();

// The session's descriptor reaches children under this environment variable.
constexpr const char* kSessionVariable = "KELVORA_SESSION_FD";
extern int session_fd_number;  // -1 without a shared segment
extern bool leader;            // this program made the session and owns the terminal

// Called once when the session starts, and at exit: set up and give back the terminal.
void start_terminal();
void end_program();
// The leader's last line made again from what the session did (with say_on_leaving's
// function, where this program named one): at a mark, and as the session starts again.
void make_leaving_line();

// Where keys come from in this process.
enum class KeySource { none, script, terminal };
KeySource key_source();
// For tests of a machine from reset_machine: keys from the host's standard input (script)
// or terminal bytes, instead of none.
void set_key_source(KeySource source);

// Makes shared() a fresh machine of the given adapter (video memory blank, default mode).
// A segment known to be all zero bytes (new shared memory) is not cleared again: pages
// left untouched cost a program's start nothing.
enum class Segment { used, zeroed };
void power_on(Adapter adapter, Segment segment = Segment::used);

// BIOS data helpers.
uint16_t bios_word(uint16_t offset);
void set_bios_word(uint16_t offset, uint16_t value);

// The active text page as the presenter shows it, and whether the mode is a text mode.
bool text_mode();
int text_rows();
int text_columns();
const uint8_t* active_page();
Frame current_frame();

// The Num Lock state keys are typed with now; each key's shift state carries it (bit 5).
bool num_lock();
void set_num_lock(bool on);
uint8_t with_locks(uint8_t shift_bits);

// Type-ahead ring (false from ring_push when it is full).
bool ring_push(TypedKey key);
// The host's steady time in milliseconds, as keys are stamped with it.
uint32_t key_time();
// Makes a segment inherited from the parent safe to use: every index and count within its
// table, every flag a flag; what cannot be kept is reset.
void keep_in_range();

// Adds keys to the empty type-ahead from the script or the terminal: false when nothing
// came (a terminal read that did not wait); the end of a script does not return.
bool script_fill();
bool terminal_fill(bool wait);
// While a replayed script lasts: its next keys into the type-ahead; false once it has ended.
bool replay_fill();
bool replaying();
// Appends a key the program has taken to the session's journal and recording.
void record_key(uint16_t bios_code);
// In the session leader, once its terminal is set up: asks the terminal for what the
// session needs to know of it (the cursor's shape, how Alt comes, its primary device
// attributes), and takes the erase character from the terminal's settings. The answers are
// waited for (up to the timeout) only by take_terminal_answers, so the program's start
// goes on meanwhile.
void ask_terminal(int timeout_ms);
// Before anything uses what the terminal told: its first frame, its first key, a child's
// start, the device attributes. Reads the answers once; what is typed meanwhile stays
// keys. Any thread may call it.
void take_terminal_answers();
// The parameters of the terminal's primary device attributes ("62;4;22": 4 says sixels),
// as the session leader learnt them; nullopt when it did not.
std::optional<std::string> device_attributes();
// The replayed script's keys are all taken: from now on frames are shown, the record
// writes and the recording's file takes the journal.
void replay_ended();
void keep_marks_in_range();
// Takes what the terminal holds now into the type-ahead, without waiting; keys are stamped
// with the session's last read of the terminal, the earliest they can have come.
void terminal_take_waiting();
// Forgets terminal bytes not yet decoded (a fresh machine).
void forget_terminal_bytes();

// Shows the screen in the terminal when this process draws there (no-op otherwise); a
// graphics mode's picture goes to the graphics display.
void present();
// Standard output is a terminal this program draws on.
bool terminal_attached();
// The terminal shows the request for a larger window instead of the screen.
bool screen_unseen();
// Ends showing pictures (before the terminal is given back).
void stop_graphics();
// Sounds the bell (the terminal's bell when there is one).
void bell();
// Writes the active screen to a file in the @screen format; false on failure.
bool write_screen_file(const char* path);

// Ends the program because the keys ran out.
[[noreturn]] void keys_ended();
// Ends the program because the key script is bad, with a message saying why (status 2).
[[noreturn]] void script_error(const std::string& message);

}  // namespace pc::machine
