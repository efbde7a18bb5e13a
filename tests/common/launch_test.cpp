#include "launch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <string>

#include "fixture.h"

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

TEST_F(Launch, ReportsAProgramThatCannotBeStarted) {
  pc::push_key(0x1E61);  // each message waits for a key
  pc::push_key(0x1E61);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(runProgram((name + "-missing 00000").c_str()));
  EXPECT_FALSE(runProgram(""));
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "\nEXEC failed\n\nEXEC failed\n");
  EXPECT_EQ(screen(1, 0, 26), "EXEC failed               ");
  EXPECT_EQ(screen(2, 0, 15), " Press any key ");
}

TEST_F(Launch, TheArgumentIsNotReadByAShell) {
  writeProgram(box.path("onpath") / name, "path");
  EXPECT_TRUE(runProgram((name + " $(touch\\ pwned);x").c_str()));
  EXPECT_FALSE(box.exists("pwned"));
  EXPECT_EQ(box.read("started.txt"), "path [$(touch\\ pwned);x] 1\n");
}

}  // namespace
