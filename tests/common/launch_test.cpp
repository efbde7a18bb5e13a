#include "launch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <string>

#include "fixture.h"
#include "pc_testing.h"

namespace fs = std::filesystem;

namespace {

// A small program: writes its name and argument into a file in the current directory.
void writeProgram(const fs::path& file, const std::string& tag) {
  std::ofstream(file) << "#!/bin/sh\necho \"" << tag << " [$1] $#\" > started.txt\n";
  fs::permissions(file, fs::perms::owner_all);
}

// This test binary's own folder: where "beside the running executable" is.
fs::path besideMe() { return fs::read_symlink("/proc/self/exe").parent_path(); }

class Launch : public InSandbox {
 protected:
  void SetUp() override {
    InSandbox::SetUp();
    name = "kt-child-" + std::to_string(getpid());
    fs::create_directory(box.path("onpath"));
    oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (box.path("onpath").string() + ":" + oldPath).c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", oldPath.c_str(), 1);
    fs::remove(besideMe() / name);
    InSandbox::TearDown();
  }
  std::string name, oldPath;
};

TEST_F(Launch, StartsAProgramBesideTheExecutableFirst) {
  writeProgram(besideMe() / name, "beside");
  writeProgram(box.path("onpath") / name, "path");
  EXPECT_TRUE(runProgram((name + " hlpA2").c_str()));
  EXPECT_EQ(box.read("started.txt"), "beside [hlpA2] 1\n");
}

TEST_F(Launch, StartsAProgramOnThePathWithoutArguments) {
  writeProgram(box.path("onpath") / name, "path");
  EXPECT_TRUE(runProgram(name.c_str()));
  EXPECT_EQ(box.read("started.txt"), "path [] 0\n");
}

TEST_F(Launch, ReportsAProgramThatCannotBeStartedAndWhy) {
  const fs::path junk = box.path("onpath") / (name + "-junk");
  std::ofstream(junk) << "not a program\n";
  fs::permissions(junk, fs::perms::owner_all);
  const std::string me = fs::read_symlink("/proc/self/exe").filename().string();
  struct {
    std::string line, why;
  } const cases[] = {
      {name + "-missing 00000", name + "-missing: not found beside " + me + " or on PATH"},
      {name + "-junk", junk.string() + ": Exec format error"},
      {"", "no program named"},
      {"../kelvora2", "../kelvora2: a program is named without a folder"},
  };
  for (const auto& c : cases) {
    pc::push_key(0x1E61);  // each message waits for a key
    testing::internal::CaptureStderr();
    EXPECT_FALSE(runProgram(c.line.c_str()));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "\nEXEC failed\n" + c.why + "\n") << c.line;
  }
  // The last of them, wherever the longer ones before it (a path) left the cursor.
  int row = 24;
  while (row > 0 && screen(row, 0, 11) != "EXEC failed") --row;
  EXPECT_EQ(screen(row, 0, 26), "EXEC failed               ");
  EXPECT_EQ(screen(row + 1, 0, 16), "../kelvora2: a p");
  EXPECT_EQ(screen(row + 2, 0, 15), " Press any key ");
}

TEST_F(Launch, TheArgumentIsNotReadByAShell) {
  writeProgram(box.path("onpath") / name, "path");
  EXPECT_TRUE(runProgram((name + " $(touch\\ pwned);x").c_str()));
  EXPECT_FALSE(box.exists("pwned"));
  EXPECT_EQ(box.read("started.txt"), "path [$(touch\\ pwned);x] 1\n");
}

}  // namespace
