// The programs' files under hostile conditions: what stands at their names, a protected
// file, what a killed write left, and a small stack.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "problems.h"
#include "session.h"

namespace fs = std::filesystem;

namespace {

const std::string kFlats = kt::dos("Flat near the station\n\nAlpha\n\n1 2 3 1\n\nLoft by the river\n\nBeta\n\n2 1 1 2\n\n");

class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    box.write("kelvattr.dat", kt::dos(kt::kFourCriteria));
    box.write("kelvalt1.dat", kFlats);
    box.write("ke_choice", kt::dos("0\n1\n2\n"));
  }
  kt::RunResult run(const std::string& program, const std::string& script, const kt::Limits& limits = {}) {
    return kt::runSession(box, program, {}, script, {}, 20, limits);
  }
  kt::Sandbox box;
};

// Reads what a FIFO or a terminal holds now.
std::string drain(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  return text;
}

TEST_F(Files, AWriteProtectedTableIsKeptAndTheUserTold) {
  chmod(box.path("kelvalt1.dat").c_str(), 0444);
  auto result = run("kelvora4", "Down \"+\" Esc \"y\" @screen told.txt Enter");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(box.screen("told.txt").contains("as not written. Press any key "));
  EXPECT_EQ(box.read("kelvalt1.dat"), kFlats);
  struct stat st;
  ASSERT_EQ(stat(box.path("kelvalt1.dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444u);
}

TEST_F(Files, AFifoInAnExchangeFilesPlaceIsRefused) {
  fs::remove(box.path("ke_choice"));
  ASSERT_EQ(mkfifo(box.path("ke_choice").c_str(), 0600), 0);
  box.copyData({"kelvalt.dat", "kelvattr.dat"});
  fs::copy_file(box.path("kelvalt.dat"), box.path("kelvalt1.dat"), fs::copy_options::overwrite_existing);
  auto result = run("kelvora2", "\"1\" \"2\" F10 @screen told.txt Enter");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(box.screen("told.txt").contains("Can not create Choice file. Press any key "));
  EXPECT_EQ(fs::status(box.path("ke_choice")).type(), fs::file_type::fifo);
}

TEST_F(Files, StaleCopiesOfTheSuitesFilesGoAtStart) {
  for (const char* name : {".kelvalt1.dat.Ab12Cd", ".ke_choice.Ab12Cd", ".ke_rank.dat.Ab12Cd", ".notes.txt.Ab12Cd"})
    box.write(name, "half");
  auto result = run("kelvora4", "Esc \"n\"");
  EXPECT_EQ(result.status, 0) << result.err;
  for (const char* name : {".kelvalt1.dat.Ab12Cd", ".ke_choice.Ab12Cd", ".ke_rank.dat.Ab12Cd"})
    EXPECT_FALSE(box.exists(name)) << name;
  EXPECT_TRUE(box.exists(".notes.txt.Ab12Cd"));  // not a file of the suite
}

TEST_F(Files, AScreenGoesStraightToAFifoTheUserNamed) {
  ASSERT_EQ(mkfifo(box.path("screen.fifo").c_str(), 0600), 0);
  int reader = open(box.path("screen.fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  auto result = run("kelvora4", "@screen screen.fifo Esc \"n\"");
  EXPECT_EQ(result.status, 0) << result.err;
  const std::string shown = drain(reader);
  close(reader);
  EXPECT_NE(shown.find("CRITERIA"), std::string::npos);
  EXPECT_NE(shown.find("\ncursor 9 16 visible\n"), std::string::npos);
  EXPECT_EQ(fs::status(box.path("screen.fifo")).type(), fs::file_type::fifo);
}

TEST_F(Files, AFifoNobodyReadsIsRefusedNotWaitedFor) {
  ASSERT_EQ(mkfifo(box.path("screen.fifo").c_str(), 0600), 0);
  auto result = run("kelvora4", "@screen screen.fifo Esc \"n\"");
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("key script: cannot write the screen to screen.fifo"), std::string::npos) << result.err;
}

// A node in the sandbox with the null device's numbers stands for any device the user
// names, as /dev/stderr: written to as it is, never replaced by a file.
TEST_F(Files, AScreenGoesStraightToADeviceTheUserNamed) {
  if (mknod(box.path("null").c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0) GTEST_SKIP() << "making a device node needs root";
  fs::create_symlink("null", box.path("link-to-null"));
  for (const char* name : {"null", "link-to-null"}) {
    auto result = run("kelvora4", std::string("@screen ") + name + " Esc \"n\"");
    EXPECT_EQ(result.status, 0) << name << ": " << result.err;
  }
  EXPECT_EQ(fs::symlink_status(box.path("null")).type(), fs::file_type::character);
  EXPECT_TRUE(fs::is_symlink(box.path("link-to-null")));
  // The suite's own files are never written to a device: the main program says so.
  box.copyData();
  fs::remove(box.path("kelvalt1.dat"));
  fs::create_symlink("null", box.path("kelvalt1.dat"));
  auto refused = run("kelvora", "@screen told.txt");
  EXPECT_EQ(refused.status, 3) << refused.err;
  EXPECT_TRUE(box.screen("told.txt").contains(" File KELVALT1.DAT was not written. Press any key "));
  EXPECT_EQ(fs::symlink_status(box.path("null")).type(), fs::file_type::character);
}

// Below the 64 KiB a user reported, so that any buffer of that size on the stack fails at
// once, wherever the program's frames begin.
TEST_F(Files, ProgramsRunOnASmallStack) {
  box.copyData();
  for (const char* program : {"kelvora1", "kelvora4"}) {
    auto result = run(program, "Esc \"n\"", {.stack = 48 << 10});
    EXPECT_EQ(result.status, 0) << program << ": " << result.err;
  }
}

// A file size limit stands for a full disk; the screen goes to a FIFO, which it does not limit.
TEST_F(Files, AFullDiskIsToldAndTheOldTableKept) {
  ASSERT_EQ(mkfifo(box.path("screen.fifo").c_str(), 0600), 0);
  int reader = open(box.path("screen.fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  auto result = run("kelvora4", "Down \"+\" Esc \"y\" @screen screen.fifo Enter", {.fileSize = 16});
  EXPECT_EQ(result.status, 0) << result.err;
  const std::string shown = drain(reader);
  close(reader);
  EXPECT_NE(shown.find("as not written. Press any key"), std::string::npos) << shown;
  EXPECT_EQ(box.read("kelvalt1.dat"), kFlats);
  for (const auto& entry : fs::directory_iterator(box.dir()))
    EXPECT_NE(entry.path().filename().string().rfind(".kelvalt1.dat.", 0), 0u) << entry.path();
}

// A folder the user may not write in: the table is kept and the user told.
TEST_F(Files, AReadOnlyFolderIsToldAndTheOldTableKept) {
  ASSERT_EQ(mkfifo(box.path("screen.fifo").c_str(), 0666), 0);
  chmod(box.path("screen.fifo").c_str(), 0666);
  int reader = open(box.path("screen.fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  chmod(box.dir().c_str(), 0555);
  auto result = run("kelvora4", "Down \"+\" Esc \"y\" @screen screen.fifo Enter", {.permissionsApply = true});
  chmod(box.dir().c_str(), 0755);
  EXPECT_EQ(result.status, 0) << result.err;
  const std::string shown = drain(reader);
  close(reader);
  EXPECT_NE(shown.find("as not written. Press any key"), std::string::npos) << shown;
  EXPECT_EQ(box.read("kelvalt1.dat"), kFlats);
}

}  // namespace
