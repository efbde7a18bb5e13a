// The DOS and BIOS services over a host in memory: scripts, files, the error stream,
// children and terminal bytes, all in this process.

#include <gtest/gtest.h>

#include <string>

#include "host_memory.h"
#include "machine.h"
#include "pc.h"
#include "pc_testing.h"

namespace {

using pc::MemoryHost;
using pc::machine::KeySource;

class InMemory : public testing::Test {
 protected:
  void SetUp() override { pc::reset_machine(pc::Adapter::vga); }

  // Starts reading keys from the script; what the program does with them is the test's.
  void script(std::string text) {
    host.input = std::move(text);
    host.input_read = 0;
    pc::machine::set_key_source(KeySource::script);
  }

  // The status the program ends with while reading keys to the end.
  int status_at_end() {
    try {
      for (;;) pc::bios_read_key();
    } catch (const MemoryHost::Exit& exit) {
      return exit.code;
    }
  }

  MemoryHost host;
  pc::UsingHost use{host};
};

TEST_F(InMemory, ScriptGivesKeysWithTheirShiftState) {
  script("\"a\\\"\" # a comment \"no\"\nC-F2 A-x\tEnter");
  struct {
    uint16_t code;
    uint8_t shift;
  } expected[] = {{0x1E61, 0}, {0x2822, 0}, {0x5F00, 0x04}, {0x2D00, 0x08}, {0x1C0D, 0}};
  for (auto [code, shift] : expected) {
    EXPECT_EQ(pc::bios_read_key(), code);
    EXPECT_EQ(pc::bios_shift_state(), shift);
  }
  EXPECT_EQ(status_at_end(), 3);
  EXPECT_EQ(host.errors, "key script ended\n");
}

TEST_F(InMemory, BadScriptsEndWithTheirReason) {
  struct {
    std::string script;
    const char* message;
  } cases[] = {{"Bogus", "unknown token Bogus"},
               {"\"open", "text not closed: \"open"},
               {"@sleep -1", "@sleep needs milliseconds from 0 to 600000, not -1"},
               {"@screen", "@screen without its argument"},
               {"\"" + std::string(3000, 'x') + "\"", "token too long: \"xxxxxxxxxxxxxxxxxxx..."}};
  for (const auto& c : cases) {
    SetUp();
    host.errors.clear();
    script("F1 " + c.script);
    EXPECT_EQ(pc::dos_getch(), 0);
    EXPECT_EQ(pc::dos_getch(), 59);
    EXPECT_EQ(status_at_end(), 2) << c.message;
    EXPECT_EQ(host.errors, "key script: " + std::string(c.message) + "\n");
  }
}

TEST_F(InMemory, DirectivesWriteTheScreenAndPassTheTime) {
  script("@sleep 1500 @screen \"s 1.txt\" Enter");
  pc::dos_printf("hi");
  EXPECT_EQ(pc::bios_read_key(), 0x1C0D);
  EXPECT_EQ(host.clock, std::chrono::milliseconds(1500));
  ASSERT_TRUE(host.files.count("s 1.txt"));
  const std::string& screen = host.files["s 1.txt"];
  EXPECT_EQ(screen.substr(0, 3), "hi ");
  EXPECT_NE(screen.find("\ncursor 0 2 visible\n"), std::string::npos);

  host.files_writable = false;
  script("@screen s.txt");
  EXPECT_EQ(status_at_end(), 2);
  EXPECT_EQ(host.errors, "key script: cannot write the screen to s.txt\n");
}

TEST_F(InMemory, TextFilesAreCrLfOnDisk) {
  host.files["in.dat"] = "one\r\ntwo\nthree\r\n\x1A";
  EXPECT_EQ(pc::read_text_file("in.dat"), "one\ntwo\nthree\n");
  EXPECT_EQ(pc::read_text_file("missing.dat"), std::nullopt);
  ASSERT_TRUE(pc::write_text_file("out.dat", "a\nb\n"));
  EXPECT_EQ(host.files["out.dat"], "a\r\nb\r\n");
  host.files_writable = false;
  EXPECT_FALSE(pc::write_text_file("out.dat", "lost"));
  EXPECT_EQ(host.files["out.dat"], "a\r\nb\r\n");
}

TEST_F(InMemory, OnlyTheErrorStreamLeavesTheScreen) {
  pc::dos_printf("out ");
  pc::dos_eprintf("err %d\n", 7);
  EXPECT_EQ(host.errors, "err 7\n");
  EXPECT_EQ(pc::peekb(pc::kColorSegment, 8), 'e');
}

TEST_F(InMemory, ChildrenRunByNameOnly) {
  EXPECT_TRUE(pc::run_child("kelvora2", "hlpA2"));
  EXPECT_FALSE(pc::run_child("../kelvora2", ""));
  EXPECT_FALSE(pc::run_child("", ""));
  ASSERT_EQ(host.children.size(), 1u);
  EXPECT_EQ(host.children[0].program, "kelvora2");
  EXPECT_EQ(host.children[0].argument, "hlpA2");

  host.on_child = [](const MemoryHost::Child&) { return pc::ChildEnd::not_started; };
  EXPECT_FALSE(pc::run_child("kelvora3", ""));

  // A child whose script ran out ends its parent the same way.
  host.on_child = [](const MemoryHost::Child&) {
    pc::machine::shared().script_end = 3;
    return pc::ChildEnd::ended;
  };
  try {
    pc::run_child("kelvora3", "");
    ADD_FAILURE() << "the parent went on";
  } catch (const MemoryHost::Exit& exit) {
    EXPECT_EQ(exit.code, 3);
  }
}

TEST_F(InMemory, TerminalBytesBecomeKeys) {
  pc::machine::set_key_source(KeySource::terminal);
  host.terminal_input = "\x1b[Ax\x1b";
  EXPECT_EQ(pc::bios_read_key(), 0x4800);  // Up
  EXPECT_EQ(pc::bios_read_key(), 0x2D78);
  EXPECT_EQ(pc::bios_read_key(), 0x011B);  // a lone Esc, once its timeout passed
  uint16_t code;
  EXPECT_FALSE(pc::bios_peek_key(code));
  host.terminal_input = "typed ahead";
  pc::dos_flush_keys();
  EXPECT_TRUE(host.terminal_input.empty());
}

// A character the terminal's bytes bring in two reads is one key, though the escape
// timeout passes while its first bytes wait.
TEST_F(InMemory, ACharacterInTwoReadsIsOneKey) {
  pc::machine::set_key_source(KeySource::terminal);
  uint16_t code;
  host.terminal_input = "a\xe2\x84";  // "№" cut short
  EXPECT_EQ(pc::bios_read_key(), 0x1E61);
  EXPECT_FALSE(pc::bios_peek_key(code));  // a peek finds no key, and drops nothing held
  host.terminal_input = "\x96\xe2\x95";
  EXPECT_EQ(pc::bios_read_key(), 0x00FC);
  host.terminal_input = "\xac";  // the rest of "╬", read while the program waits for a key
  EXPECT_EQ(pc::bios_read_key(), 0x00CE);
}

// A flush discards only keys that have waited: a burst that came together is kept whole.
TEST_F(InMemory, AFlushKeepsABurstAndDropsWhatWaited) {
  using namespace std::chrono_literals;
  pc::machine::set_key_source(KeySource::terminal);
  host.terminal_input = "65321";
  std::string taken;
  for (int i = 0; i < 5; ++i) taken += static_cast<char>(pc::dos_flush_getch());
  EXPECT_EQ(taken, "65321");

  host.terminal_input = "ab";  // decoded into the type-ahead by a peek
  uint16_t code;
  ASSERT_TRUE(pc::bios_peek_key(code));
  host.clock += 50ms;
  host.terminal_input = "c";  // came after the peek
  EXPECT_EQ(pc::dos_flush_getch(), 'a');
  EXPECT_EQ(pc::dos_flush_getch(), 'b');
  EXPECT_EQ(pc::dos_flush_getch(), 'c');

  host.terminal_input = "xy";
  ASSERT_TRUE(pc::bios_peek_key(code));
  host.clock += 150ms;
  host.terminal_input = "z";  // may have come at any time since the peek
  pc::dos_flush_keys();
  EXPECT_FALSE(pc::dos_key_ready());
}

// The segment a child inherits may have been made by anyone: its indexes are put back in range.
TEST_F(InMemory, AnInheritedSegmentIsKeptInRange) {
  auto& s = pc::machine::shared();
  s.key_head = 5000;
  s.key_count = 4000000000u;
  s.bios[0x49] = 0x55;  // the mode
  s.bios[0x62] = 200;   // the active page
  s.record.pen.foreground = 100;
  s.record.rows = 1000;
  pc::machine::keep_in_range();
  EXPECT_EQ(s.key_head, 0u);
  EXPECT_EQ(s.key_count, 0u);
  EXPECT_EQ(s.bios[0x49], 3);
  EXPECT_EQ(s.bios[0x62], 0);
  EXPECT_EQ(s.record.pen.foreground, -1);
  EXPECT_EQ(s.record.rows, 0);

  s.bios[0x62] = 9;  // a page poked past the pages of the mode is read as the first
  pc::Regs r;
  r.ah = 0x0F;
  pc::int10(r);
  EXPECT_EQ(r.bh, 0);
}

}  // namespace
