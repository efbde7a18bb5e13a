#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "pc.h"
#include "session.h"

namespace fs = std::filesystem;

namespace {

TEST(TextFiles, LineEnds) {
  kt::Sandbox box;
  struct Case {
    std::string disk, memory;
  } cases[] = {{"a\r\nb\r\n", "a\nb\n"}, {"a\nb\r\nc", "a\nb\nc"}, {"x\ry\r\n\r\n", "x\ry\n\n"}, {"end\r\n\x1A", "end\n"}, {"", ""}};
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

TEST(TextFiles, TooBigIsRefusedNotCut) {
  kt::Sandbox box;
  box.write("big", "");
  fs::resize_file(box.path("big"), 5u << 20);
  EXPECT_FALSE(pc::read_text_file(box.path("big").c_str()));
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

TEST(TextFiles, SymlinkIsReplacedNotFollowed) {
  kt::Sandbox box;
  box.write("target", "keep\r\n");
  fs::create_symlink(box.path("target"), box.path("link"));
  ASSERT_TRUE(pc::write_text_file(box.path("link").c_str(), "mine\n"));
  EXPECT_FALSE(fs::is_symlink(box.path("link")));
  EXPECT_EQ(box.read("link"), "mine\r\n");
  EXPECT_EQ(box.read("target"), "keep\r\n");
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
