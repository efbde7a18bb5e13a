// The type-ahead buffer and the DOS and BIOS views of the keyboard.

#include "host.h"
#include "machine.h"
#include "machine_keys.h"

namespace pc {

namespace machine {

constexpr uint8_t kNumLockLed = 0x02;

// The lock's state lives in the keyboard LED byte of the shared BIOS data; set_num_lock changes
// that one bit and leaves the other LEDs as they are.
bool num_lock() { return shared().bios[kKeyboardLeds] & kNumLockLed; }

void set_num_lock(bool on) {
  uint8_t& leds = shared().bios[kKeyboardLeds];
  leds = static_cast<uint8_t>(on ? leds | kNumLockLed : leds & ~kNumLockLed);
}

uint8_t with_locks(uint8_t shift_bits) { return static_cast<uint8_t>(shift_bits | (num_lock() ? kNumLockState : 0)); }

// Adds behind the newest key, wrapping at the end of the array. A full ring refuses the new key
// and keeps the old ones.
bool ring_push(TypedKey key) {
  Shared& s = shared();
  if (s.key_count >= kTypeAheadSize) return false;
  s.keys[(s.key_head + s.key_count) % kTypeAheadSize] = key;
  ++s.key_count;
  return true;
}

uint32_t key_time() { return static_cast<uint32_t>(host().steady_time().count()); }

}  // namespace machine

using namespace machine;

namespace {

// Makes sure a key waits in the type-ahead; with wait false, only peeks.
bool have_key(bool wait) {
  // The sources are tried in a fixed order: keys already waiting, then a replay, then the script
  // or terminal. The frame is shown only when the first two have nothing, just before the program
  // may have to wait.
  if (shared().key_count > 0) return true;
  if (replaying() && replay_fill()) return true;
  replay_ended();
  present();
  switch (key_source()) {
    case KeySource::none: keys_ended();
    case KeySource::script: return script_fill();
    case KeySource::terminal:
      while (!terminal_fill(wait))
        if (!wait) return false;
      return true;
  }
  return false;
}

// Taking a key also sets the shift flags to those stored with it, so bios_shift_state tells what
// was held when this key was typed, not what is held now.
TypedKey take_key() {
  have_key(true);
  Shared& s = shared();
  TypedKey key = s.keys[s.key_head % kTypeAheadSize];
  s.key_head = (s.key_head + 1) % kTypeAheadSize;
  --s.key_count;
  s.bios[kShiftFlags] = key.shift;
  record_key(key.code);
  return key;
}

// Keeps the keys that have not waited long, in their order.
void drop_stale_keys() {
  Shared& s = shared();
  const uint32_t now = key_time();
  uint32_t kept = 0;
  for (uint32_t i = 0; i < s.key_count; ++i) {
    const TypedKey key = s.keys[(s.key_head + i) % kTypeAheadSize];
    // Unsigned subtraction stays right when the 32-bit time wraps: arrival FFFFFFF0h and now 10h
    // give 20h. Kept keys move towards the head; kept never passes i, so no unread key is
    // overwritten.
    if (now - key.arrived <= kStaleKeyMs) s.keys[(s.key_head + kept++) % kTypeAheadSize] = key;
  }
  s.key_count = kept;
}

}  // namespace

void push_key(uint16_t bios_code) { ring_push({bios_code, 0, key_time()}); }

uint16_t bios_read_key() { return take_key().code; }

// Leaves the key in the ring and does not touch the shift flags; code is set only when the result
// is true.
bool bios_peek_key(uint16_t& code) {
  if (!have_key(false)) return false;
  code = shared().keys[shared().key_head % kTypeAheadSize].code;
  return true;
}

uint8_t bios_shift_state() { return shared().bios[kShiftFlags]; }

// A key without a character takes two calls: F1 (3B00h) gives 0 first, then 3Bh.
int dos_getch() {
  Shared& s = shared();
  if (s.pending_scan) {
    int scan = s.pending_scan & 0xFF;
    s.pending_scan = 0;
    return scan;
  }
  uint16_t code = take_key().code;
  if ((code & 0xFF) == 0) {
    // The added 100h marks a second half as pending even if the scan code itself were 0; the next
    // call masks it off.
    s.pending_scan = static_cast<uint16_t>(0x100 | code >> 8);
    return 0;
  }
  return code & 0xFF;
}

void dos_flush_keys() {
  // Only a person at a terminal types ahead by mistake; script keys are all meant.
  if (key_source() != KeySource::terminal || replaying()) return;
  // Input still waiting at the terminal is fetched first, so that it is judged by age along with
  // the rest.
  terminal_take_waiting();
  drop_stale_keys();
  // The second half of a key whose 0 was already read must go too, or the next dos_getch would
  // return it as a character.
  shared().pending_scan = 0;
}

int dos_flush_getch() {
  dos_flush_keys();
  return dos_getch();
}

bool dos_key_ready() {
  uint16_t code;
  // A pending second half counts as ready, so a program that polls before each dos_getch still
  // collects the scan code.
  return shared().pending_scan || bios_peek_key(code);
}

}  // namespace pc
