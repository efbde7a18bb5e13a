// kelvora's readers of files someone else may have made: the decision record told by
// --report, the key script played by --resume. Opening one can do nothing but show it.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "session.h"

namespace {

namespace fs = std::filesystem;

std::string fixture(const std::string& name) {
  return kt::readFile(std::string(KELVORA_SOURCE_DIR) + "/tests/kelvora/" + name);
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) text.replace(at, from.size(), to);
  return text;
}

// Nothing a terminal takes for a control: no C0 but the line end and the tab, no DEL, no C1
// (neither as UTF-8 nor as a raw byte).
void expectNoControls(const std::string& out) {
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    EXPECT_FALSE((c < 0x20 && c != '\n' && c != '\t') || c == 0x7F) << "byte " << int(c) << " at " << i;
    EXPECT_FALSE(c == 0xC2 && i + 1 < out.size() && static_cast<unsigned char>(out[i + 1]) < 0xA0) << "C1 at " << i;
  }
  // A raw C1 byte is one that begins no UTF-8 character (inside one it is a part of it).
  for (std::size_t i = 0; i < out.size();) {
    const auto c = static_cast<unsigned char>(out[i]);
    const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    ASSERT_NE(n, 0u) << "byte " << int(c) << " begins no character at " << i;
    for (std::size_t k = 1; k < n; ++k)
      ASSERT_TRUE(i + k < out.size() && (static_cast<unsigned char>(out[i + k]) >> 6) == 2) << "cut character at " << i;
    i += n;
  }
}

TEST(HostileRecord, TheReportShowsNoControlOfTheRecord) {
  kt::Sandbox box;
  std::string record;
  for (const std::string& line : kt::linesOf(fixture("choice.log"))) record += "2027-01-03T10:00:00Z\t" + line + "\n";
  const struct {
    const char* what;
    std::string name;
  } cases[] = {
      {"reset", "Elm\x1b" "cCourt"},
      {"character set and bell", "Elm\x1b(0Court\x07"},
      {"8-bit OSC in UTF-8", "Elm\xc2\x9d" "0;owned\xc2\x9c" "Court"},
      {"DCS request as raw bytes", "Elm\x90$q\"p\x9c" "Court\x7f"},
      {"CSI in a criterion's value", "Elm\x1b[6n" "Court\r"},
  };
  for (const auto& c : cases) {
    box.write("kelvora.log", replaced(replaced(record, "Elm Court", c.name), "up to 700", c.name));
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--report"},
                                                 std::vector<std::string>{"--report", "--html"},
                                                 std::vector<std::string>{"--report", "--json"}}) {
      const auto report = kt::runSession(box, "kelvora", args, "");
      EXPECT_EQ(report.status, 0) << c.what << args.back() << ": " << report.err;
      EXPECT_NE(report.out.find("Elm"), std::string::npos) << c.what << args.back();
      expectNoControls(report.out);
    }
  }
  box.write("kelvora.log", "");
  const auto report = kt::runSession(box, "kelvora", {"--report", "x\x1b]0;t\x07.log"}, "");
  EXPECT_EQ(report.status, 1);
  expectNoControls(report.err);
}

// Not a regular file of sane size: refused at once, with the reason (and the limit), by
// every reader of kelvora.
TEST(HostileRecord, ReadersRefuseWhatIsNoFile) {
  kt::Sandbox box;
  box.copyData();
  ASSERT_EQ(mkfifo(box.path("fifo").c_str(), 0600), 0);
  fs::create_directory(box.path("folder"));
  box.write("huge", "");
  fs::resize_file(box.path("huge"), 70u << 20);
  const struct {
    const char* option;
    std::string file, error;
  } cases[] = {
      {"--report", "/dev/zero", "kelvora: /dev/zero is a device, not a file\n"},  // only read
      {"--report", "fifo", "kelvora: fifo is a FIFO, not a file\n"},
      {"--report", "folder", "kelvora: folder is a folder, not a file\n"},
      {"--report", "huge", "kelvora: huge is too big: 70 MB, over the limit of 64 MB\n"},
      {"--resume", "/dev/zero", "kelvora: /dev/zero is a device, not a file\n"},
      {"--resume", "fifo", "kelvora: fifo is a FIFO, not a file\n"},
      {"--resume", "folder", "kelvora: folder is a folder, not a file\n"},
      {"--resume", "huge", "kelvora: huge is too big: 70 MB, over the limit of 128 KB\n"},
  };
  for (const auto& c : cases) {
    const auto result = kt::runSession(box, "kelvora", {c.option, c.file}, "", {}, 10);
    EXPECT_EQ(result.status, 1) << c.option << " " << c.file;
    EXPECT_EQ(result.err, c.error) << c.option << " " << c.file;
    EXPECT_EQ(result.out, "") << c.option << " " << c.file;
  }
}

// A key script from someone else plays keys and nothing else: a directive is refused with
// its line before anything is played, wherever it points.
TEST(HostileKeys, AScriptToResumeMayOnlyPressKeys) {
  kt::Sandbox box;
  box.copyData();
  box.write("victim.txt", "mine");
  fs::create_directory(box.path("sub"));
  ASSERT_EQ(mkfifo(box.path("screen.fifo").c_str(), 0600), 0);
  const int reader = open(box.path("screen.fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const std::string absolute = box.path("victim.txt").string();
  const struct {
    std::string script, error;
  } cases[] = {
      {"Enter\n@screen " + absolute + "\n", "line 2: @screen writes a file, and a script to resume plays keys only"},
      {"# shared\nEnter Down\n\n  @screen sub/../victim.txt", "line 4: @screen writes a file, and a script to resume plays keys only"},
      {"Enter @screen screen.fifo", "line 1: @screen writes a file, and a script to resume plays keys only"},
      {"Enter\n@sleep 600000\n", "line 2: @sleep holds the keyboard, and a script to resume plays keys only"},
      {"Enter\nNumLock \"text\"\nEsc Bogus\x1b[2J", "line 3: unknown token Bogus\\x1b[2J"},
      {"Enter \"open", "line 1: text not closed: \"open"},
      {"Enter\n\"open\nEsc", "line 2: text not closed: \"open\\x0aEsc"},  // one line, whatever it quotes
  };
  for (const auto& c : cases) {
    box.write("their.keys", c.script);
    const auto result = kt::runSession(box, "kelvora", {"--resume", "their.keys"}, "", {}, 10);
    EXPECT_EQ(result.status, 2) << c.script;
    EXPECT_EQ(result.err, "kelvora: their.keys, " + c.error + "\n") << c.script;
    EXPECT_EQ(box.read("victim.txt"), "mine");
    EXPECT_FALSE(box.exists("kelvora.log")) << "played: " << c.script;
  }
  char buffer[64];
  EXPECT_LE(read(reader, buffer, sizeof buffer), 0) << "something was written to the FIFO";
  close(reader);
  // Standard input keeps every token; what is recorded holds keys only.
  const auto run = kt::runSession(box, "kelvora", {}, "Enter @screen shown.txt @sleep 1 Esc");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(box.exists("shown.txt"));
  EXPECT_EQ(box.read("kelvora.keys").find('@'), std::string::npos) << box.read("kelvora.keys");
  // ... and so plays again with --resume.
  EXPECT_EQ(kt::runSession(box, "kelvora", {"--resume"}, "Esc").status, 0);
}

}  // namespace
