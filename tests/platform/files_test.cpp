#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "pc.h"
#include "session.h"

namespace fs = std::filesystem;

namespace {

TEST(TextFiles, LineEnds) {
  kt::Sandbox box;
  struct Case {
    std::string disk, memory;
  } cases[] = {{"a\r\nb\r\n", "a\nb\n"}, {"a\nb\r\nc", "a\nb\nc"}, {"x\ry\r\n\r\n", "x\ry\n\n"}, {"end\r\n\x1A", "end\n"}, {"tail\r", "tail\r"}, {"", ""}};
  for (const auto& c : cases) {
    box.write("t.dat", c.disk);
    auto text = pc::read_text_file(box.path("t.dat").c_str());
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, c.memory);
  }
  ASSERT_TRUE(pc::write_text_file(box.path("w.dat").c_str(), "one\ntwo\n"));
  EXPECT_EQ(box.read("w.dat"), "one\r\ntwo\r\n");
  EXPECT_EQ(*pc::read_text_file(box.path("w.dat").c_str()), "one\ntwo\n");
  EXPECT_FALSE(pc::read_text_file(box.path("missing").c_str()));
  EXPECT_FALSE(pc::read_text_file(box.dir().c_str()));
  // A named pipe in a file's place has no writer: it is refused, not waited for.
  ASSERT_EQ(mkfifo(box.path("fifo").c_str(), 0600), 0);
  EXPECT_FALSE(pc::read_text_file(box.path("fifo").c_str()));
}

TEST(TextFiles, SameFileThroughAnyName) {
  kt::Sandbox box;
  box.write("a.dat", "a");
  box.write("b.dat", "a");
  fs::create_symlink("a.dat", box.path("link.dat"));
  const auto path = [&](const char* name) { return box.path(name).string(); };
  const struct {
    std::string first, second;
    bool same;
  } cases[] = {
      {path("a.dat"), path("a.dat"), true},          {path("a.dat"), box.dir().string() + "/./a.dat", true},
      {path("link.dat"), path("a.dat"), true},       {path("a.dat"), path("b.dat"), false},
      {path("missing"), path("missing"), false},
  };
  for (const auto& c : cases) EXPECT_EQ(pc::same_file(c.first.c_str(), c.second.c_str()), c.same) << c.first;
}

TEST(TextFiles, TooBigIsRefusedNotCut) {
  kt::Sandbox box;
  const struct {
    std::uintmax_t size;
    bool read;
  } cases[] = {{5u << 20, false}, {(4u << 20) + 1, false}, {4u << 20, true}, {(4u << 20) - 1, true}};
  for (const auto& c : cases) {
    box.write("big", "");
    fs::resize_file(box.path("big"), c.size);
    const auto text = pc::read_text_file(box.path("big").c_str());
    EXPECT_EQ(text.has_value(), c.read) << c.size;
    if (text) {
      EXPECT_EQ(text->size(), c.size);
    }
  }
}

// A link that leads nowhere takes its name although no file is there: a folder's check
// says "cannot be read" for it, not "missing".
TEST(TextFiles, ADanglingLinkTakesItsName) {
  kt::Sandbox box;
  box.write("file", "x");
  fs::create_symlink("nowhere", box.path("dangling"));
  const struct {
    std::string name;
    bool exists, taken;
  } cases[] = {{"file", true, true}, {"dangling", false, true}, {"missing", false, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(pc::file_exists(box.path(c.name).c_str()), c.exists) << c.name;
    EXPECT_EQ(pc::name_taken(box.path(c.name).c_str()), c.taken) << c.name;
  }
}

// A reader the user names a file to: anything but a regular file within the limit is
// refused at once with its reason, and the limit is named.
TEST(TextFiles, CheckedReadsSayWhyNot) {
  kt::Sandbox box;
  box.write("fine.keys", "Enter\r\nEsc\r\n");
  box.write("big.keys", "");
  fs::resize_file(box.path("big.keys"), 6u << 20);
  box.write("limit.keys", std::string(1000, 'x'));
  fs::create_directory(box.path("folder"));
  ASSERT_EQ(mkfifo(box.path("fifo").c_str(), 0600), 0);
  fs::create_symlink("nowhere", box.path("dangling"));
  const struct {
    std::string path;
    std::size_t limit;
    std::string error;  // "" for a read
  } cases[] = {
      {box.path("fine.keys"), 100, ""},
      {box.path("limit.keys"), 1000, ""},
      {box.path("limit.keys"), 999, "limit.keys is too big: 1000 bytes, over the limit of 999 bytes"},
      {box.path("big.keys"), 128u << 10, "big.keys is too big: 6 MB, over the limit of 128 KB"},
      {box.path("big.keys"), pc::kMaxTextFile, "big.keys is too big: 6 MB, over the limit of 4 MB"},
      {box.path("folder"), 100, "folder is a folder, not a file"},
      {box.path("fifo"), 100, "fifo is a FIFO, not a file"},  // not waited on
      {"/dev/zero", 100, "/dev/zero is a device, not a file"},  // read only, never written
      {box.path("missing"), 100, "cannot read " + box.path("missing").string() + ": No such file or directory"},
      {box.path("dangling"), 100, "cannot read " + box.path("dangling").string() + ": No such file or directory"},
  };
  for (const auto& c : cases) {
    const pc::TextFileRead read = pc::read_text_file_checked(c.path.c_str(), c.limit);
    EXPECT_EQ(read.text.has_value(), c.error.empty()) << c.path;
    if (c.error.empty()) continue;
    EXPECT_TRUE(read.error.ends_with(c.error)) << read.error;
    EXPECT_NE(read.error.find(c.path), std::string::npos) << read.error;
  }
  EXPECT_EQ(*pc::read_text_file_checked(box.path("fine.keys").c_str(), 100).text, "Enter\nEsc\n");
}

TEST(TextFiles, ACheckedReadShowsAHostileNameSafely) {
  kt::Sandbox box;
  const std::string name = "x\x1b]0;title\x07";
  fs::create_directory(box.path(name));
  const auto read = pc::read_text_file_checked(box.path(name).c_str());
  EXPECT_EQ(read.error.find('\x1b'), std::string::npos);
  EXPECT_NE(read.error.find("x\\x1b]0;title\\x07 is a folder"), std::string::npos) << read.error;
}

// A file that already begins with the new text is cut after it, in place; any other is
// replaced by a new file, and so is one with another name that must keep the old text.
TEST(TextFiles, AFileBeginningWithTheTextIsCutInPlace) {
  const struct {
    const char* old;
    bool linked;
    bool in_place;
  } cases[] = {{"new\r\n", false, true}, {"new\r\nkeys\r\n", false, true}, {"ne", false, false},
               {"old\r\n", false, false}, {"new\r\nkeys\r\n", true, false}};
  for (const auto& c : cases) {
    kt::Sandbox box;
    box.write("f", c.old);
    if (c.linked) fs::create_hard_link(box.path("f"), box.path("other"));
    struct stat before, after;
    ASSERT_EQ(stat(box.path("f").c_str(), &before), 0);
    ASSERT_TRUE(pc::write_text_file(box.path("f").c_str(), "new\n")) << c.old;
    ASSERT_EQ(stat(box.path("f").c_str(), &after), 0);
    EXPECT_EQ(box.read("f"), "new\r\n") << c.old;
    EXPECT_EQ(after.st_ino == before.st_ino, c.in_place) << c.old;
    if (c.linked) {
      EXPECT_EQ(box.read("other"), c.old);
    }
  }
}

TEST(TextFiles, ReplaceKeepsPermissions) {
  kt::Sandbox box;
  box.write("p.dat", "old\r\n");
  chmod(box.path("p.dat").c_str(), 0640);
  ASSERT_TRUE(pc::write_text_file(box.path("p.dat").c_str(), "new\n"));
  struct stat st;
  ASSERT_EQ(stat(box.path("p.dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(box.read("p.dat"), "new\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(box.dir()), fs::directory_iterator()), 1);  // no temporary left
}

// What stands at a file's name decides what a write does there.
TEST(TextFiles, WhatStandsAtTheName) {
  enum Outcome { kReplaced, kRefused };
  struct Case {
    const char* name;
    std::function<void(const kt::Sandbox&)> make;
    Outcome outcome;
    const char* target;  // the regular file that must end up with the new text, or keep "keep"
  };
  auto file = [](const kt::Sandbox& box) { box.write("real", "keep\r\n"); };
  const Case cases[] = {
      {"NoFile", [](const kt::Sandbox&) {}, kReplaced, "f"},
      {"File", [](const kt::Sandbox& box) { box.write("f", "keep\r\n"); }, kReplaced, "f"},
      {"LinkToAFile", [&](const kt::Sandbox& box) { file(box); fs::create_symlink("real", box.path("f")); }, kReplaced, "real"},
      {"LinkToALink", [&](const kt::Sandbox& box) {
         file(box);
         fs::create_directory(box.path("sub"));
         fs::create_symlink("../real", box.path("sub/mid"));
         fs::create_symlink("sub/mid", box.path("f"));
       }, kReplaced, "real"},
      {"DanglingLink", [](const kt::Sandbox& box) { fs::create_symlink("gone", box.path("f")); }, kRefused, nullptr},
      {"LoopingLink", [](const kt::Sandbox& box) { fs::create_symlink("f", box.path("f")); }, kRefused, nullptr},
      {"Fifo", [](const kt::Sandbox& box) { ASSERT_EQ(mkfifo(box.path("f").c_str(), 0600), 0); }, kRefused, nullptr},
      {"LinkToAFifo", [](const kt::Sandbox& box) {
         ASSERT_EQ(mkfifo(box.path("pipe").c_str(), 0600), 0);
         fs::create_symlink("pipe", box.path("f"));
       }, kRefused, nullptr},
      {"Directory", [](const kt::Sandbox& box) { fs::create_directory(box.path("f")); }, kRefused, nullptr},
      {"Socket", [](const kt::Sandbox& box) {
         int fd = socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         std::snprintf(address.sun_path, sizeof address.sun_path, "f");
         // Bound from inside the folder: the whole path of a deep one would not fit.
         const fs::path here = fs::current_path();
         fs::current_path(box.dir());
         const int bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
         fs::current_path(here);
         close(fd);
         ASSERT_EQ(bound, 0);
       }, kRefused, nullptr},
      {"WriteProtected", [](const kt::Sandbox& box) {
         box.write("f", "keep\r\n");
         chmod(box.path("f").c_str(), 0444);
       }, kRefused, "f"},
      {"LinkToAWriteProtectedFile", [&](const kt::Sandbox& box) {
         file(box);
         chmod(box.path("real").c_str(), 0400);
         fs::create_symlink("real", box.path("f"));
       }, kRefused, "real"},
  };
  for (const auto& c : cases) {
    kt::Sandbox box;
    c.make(box);
    const auto before = fs::symlink_status(box.path("f")).type();
    const bool ok = pc::write_text_file(box.path("f").c_str(), "new\n");
    EXPECT_EQ(ok, c.outcome == kReplaced) << c.name;
    EXPECT_EQ(fs::symlink_status(box.path("f")).type(), c.outcome == kRefused || before != fs::file_type::not_found
                                                             ? before : fs::file_type::regular) << c.name;
    if (c.target) {
      EXPECT_EQ(box.read(c.target), c.outcome == kReplaced ? "new\r\n" : "keep\r\n") << c.name;
    }
    for (const auto& entry : fs::recursive_directory_iterator(box.dir()))
      EXPECT_NE(entry.path().filename().string().rfind(".", 0), 0u) << c.name << ": " << entry.path();  // no new copy left
  }
}

TEST(TextFiles, AReplacedFileKeepsItsOwner) {
  if (getuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  kt::Sandbox box;
  box.write("f", "old\r\n");
  ASSERT_EQ(chown(box.path("f").c_str(), 12345, 23456), 0);
  ASSERT_EQ(chmod(box.path("f").c_str(), 0666), 0);
  ASSERT_TRUE(pc::write_text_file(box.path("f").c_str(), "new\n"));
  struct stat st;
  ASSERT_EQ(stat(box.path("f").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 12345u);
  EXPECT_EQ(st.st_gid, 23456u);
  EXPECT_EQ(st.st_mode & 07777, 0666u);
}

TEST(TextFiles, StaleCopiesGoAndHeldOnesStay) {
  kt::Sandbox box;
  for (const char* name : {".ke_choice.a1B2c3", ".ke_choice.held01", ".ke_choice.backup1", "ke_choice.a1B2c3", ".ke_rank.dat.a1B2c3"})
    box.write(name, "x");
  int held = open(box.path(".ke_choice.held01").c_str(), O_RDONLY);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  pc::remove_stale_copies({box.path("ke_choice").c_str()});
  close(held);
  EXPECT_FALSE(box.exists(".ke_choice.a1B2c3"));
  for (const char* name : {".ke_choice.held01", ".ke_choice.backup1", "ke_choice.a1B2c3", ".ke_rank.dat.a1B2c3"})
    EXPECT_TRUE(box.exists(name)) << name;
}

TEST(TextFiles, StaleCopiesOfFilesInTwoFolders) {
  kt::Sandbox box;
  fs::create_directory(box.path("sub"));
  for (const char* name : {".ke_choice.a1B2c3", "sub/.ke_rank.dat.a1B2c3", ".ke_rank.dat.a1B2c3", "sub/.ke_choice.a1B2c3"})
    box.write(name, "x");
  pc::remove_stale_copies({box.path("ke_choice").c_str(), box.path("sub/ke_rank.dat").c_str()});
  EXPECT_FALSE(box.exists(".ke_choice.a1B2c3"));
  EXPECT_FALSE(box.exists("sub/.ke_rank.dat.a1B2c3"));
  EXPECT_TRUE(box.exists(".ke_rank.dat.a1B2c3"));
  EXPECT_TRUE(box.exists("sub/.ke_choice.a1B2c3"));
}

// An ending signal while the new copy is being written removes the copy; the old file stays.
TEST(TextFiles, ASignalDuringAWriteLeavesNoCopy) {
  kt::Sandbox box;
  auto copyShown = [&] {
    for (const auto& entry : fs::directory_iterator(box.dir()))
      if (entry.path().filename().string().rfind(".big.", 0) == 0) return true;
    return false;
  };
  // A write that ends before the signal comes proves nothing: tried again, a few times.
  bool caught = false;
  for (int attempt = 0; attempt < 5 && !caught; ++attempt) {
    box.write("big", "old\r\n");
    pid_t pid = fork();
    if (pid == 0) {
      pc::write_text_file(box.path("big").c_str(), std::string(std::size_t{64} << 20, 'x'));
      _exit(0);
    }
    for (int i = 0; i < 20000 && !copyShown(); ++i) usleep(100);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFSIGNALED(status)) continue;
    caught = true;
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_FALSE(copyShown());
    EXPECT_EQ(box.read("big"), "old\r\n");
  }
  EXPECT_TRUE(caught) << "every write ended before its signal";
}

TEST(TextFiles, FailedWriteLeavesTheOldFile) {
  kt::Sandbox box;
  box.write("f.dat", "precious\r\n");
  // A file size limit makes the write fail half way, as a full disk would.
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  auto old_handler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 16;
  setrlimit(RLIMIT_FSIZE, &small);
  bool ok = pc::write_text_file(box.path("f.dat").c_str(), std::string(1000, 'x'));
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, old_handler);
  EXPECT_FALSE(ok);
  EXPECT_EQ(box.read("f.dat"), "precious\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(box.dir()), fs::directory_iterator()), 1);
  EXPECT_FALSE(pc::write_text_file(box.path("no/such/dir/f.dat").c_str(), "x\n"));
}

}  // namespace
