// kelvedit run headless through key scripts: the screen, the files it reads and writes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "session.h"

namespace {

using kt::dos;
using kt::numberedLines;

const std::string kSaved = " lines of text created - press any key,please";

TEST(KelveditSession, ShowsItsScreenAndSavesNLinesAsNPlusOne) {
  kt::Sandbox box;
  box.write("text.dat", dos(numberedLines(3)));
  auto run = kt::runSession(box, "kelvedit", {"text.dat"}, "@screen s Down End \"!\" A-x @screen saved Enter");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(box.read("text.dat"), dos("line 1\nline 2!\nline 3\n\n"));
  EXPECT_EQ(box.read("helpnew.dat"), dos(numberedLines(3)));
  auto s = box.screen("s");
  EXPECT_EQ(s.text(1, 20, 32), "  WELCOME to the KELVORA EDITOR ");
  EXPECT_EQ(s.attr[1][22], 0x47);
  EXPECT_EQ(s.text(3, 0, 2), "██");
  EXPECT_EQ(s.attr[3][0], 0x15);
  EXPECT_EQ(s.text(3, 60, 2), "╔═");
  EXPECT_EQ(s.text(4, 61, 17), " ENTER - new line");
  EXPECT_EQ(s.text(5, 61, 16), " Arrow keys and ");
  EXPECT_EQ(s.attr[5][62], 0x02);
  EXPECT_EQ(s.text(18, 61, 16), "beg(end) of file");
  EXPECT_EQ(s.text(20, 61, 14), " ALT+X - QUIT ");
  EXPECT_EQ(s.text(23, 12, 46), "Press CTRL+PgDn before ALT+X to finish editing");
  EXPECT_EQ(s.attr[23][12], 0x74);
  EXPECT_EQ(s.text(4, 1, 8), "line 1  ");
  EXPECT_EQ(s.attr[4][1], 0x71);
  EXPECT_EQ(s.text(7, 1, 57), std::string(57, ' '));  // the empty last line
  EXPECT_EQ(s.attr[20][57], 0x71);
  EXPECT_EQ(s.cursorRow, 4);
  EXPECT_EQ(s.cursorColumn, 1);
  auto saved = box.screen("saved");
  EXPECT_EQ(saved.text(24, 0, 47), " 4" + kSaved);
}

TEST(KelveditSession, JoinsSplitsTheLineStackAndPagesReachTheFile) {
  kt::Sandbox box;
  box.write("text.dat", dos(numberedLines(40)));
  const std::string script =
      "Down End Del "                               // line 2 and line 3 joined, the cursor between
      "Enter "                                      // and split again
      "C-Bksp "                                     // line 3 onto the stack
      "PgDn A-r "                                   // back in above line 20
      "C-PgUp C-Right \"X\" PgUp "                // into line 1's second word
      "C-PgDn PgDn Bksp @screen s "                 // the empty last line joined to line 40
      "A-x @screen saved Enter";
  auto run = kt::runSession(box, "kelvedit", {"text.dat"}, script);
  EXPECT_EQ(run.status, 0) << run.err;
  std::string want = "line X1\nline 2\n";
  for (int i = 4; i <= 19; ++i) want += "line " + std::to_string(i) + "\n";
  want += "line 3\n";
  for (int i = 20; i <= 40; ++i) want += "line " + std::to_string(i) + "\n";
  EXPECT_EQ(box.read("text.dat"), dos(want));
  auto s = box.screen("s");
  // The empty last line was mid-rectangle; joined, line 40 is a row higher, the cursor at its end.
  EXPECT_EQ(s.text(4 + 7, 1, 8), "line 40 ");
  EXPECT_EQ(s.text(4 + 8, 1, 8), std::string(8, ' '));
  EXPECT_EQ(s.cursorRow, 4 + 7);
  EXPECT_EQ(s.cursorColumn, 1 + 7);
  EXPECT_EQ(box.screen("saved").text(24, 0, 48), " 40" + kSaved);
}

TEST(KelveditSession, TheDataFoldersHelpTextComesBackWithOneEmptyLineMore) {
  kt::Sandbox box;
  box.copyData({"help.dat"});
  const std::string help = box.read("help.dat");
  ASSERT_GT(help.size(), 1000u);
  auto run = kt::runSession(box, "kelvedit", {"help.dat"}, "PgDn PgDn C-PgDn PgUp @screen s A-x Enter");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(box.read("help.dat"), help + "\r\n");
  EXPECT_EQ(box.read("helpnew.dat"), help);
  EXPECT_EQ(box.screen("s").text(24, 0, 10), std::string(10, ' '));  // no line was too long
}

TEST(KelveditSession, CopiesLeftByAKilledSaveGoAtTheStart) {
  kt::Sandbox box;
  box.write("text.dat", dos("abc\n"));
  box.write(".text.dat.Ab12Cd", "ab");
  box.write(".helpnew.dat.Ef34Gh", "a");
  auto run = kt::runSession(box, "kelvedit", {"text.dat"}, "A-x Enter");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(box.exists(".text.dat.Ab12Cd"));
  EXPECT_FALSE(box.exists(".helpnew.dat.Ef34Gh"));
  EXPECT_EQ(box.read("text.dat"), dos("abc\n\n"));
}

TEST(KelveditSession, WithoutANameEditsNewHelpDat) {
  kt::Sandbox box;
  auto run = kt::runSession(box, "kelvedit", {}, "\"first\" Enter \"second\" A-x Enter");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(box.read("new_help.dat"), dos("first\nsecond\n"));
  EXPECT_FALSE(box.exists("helpnew.dat"));  // nothing was there to keep
}

TEST(KelveditSession, ALongNameIsTakenWhole) {
  kt::Sandbox box;
  box.write("a_long_file_name.txt", dos("abc\n"));
  auto run = kt::runSession(box, "kelvedit", {"a_long_file_name.txt"}, "\"x\" A-x Enter");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(box.read("a_long_file_name.txt"), dos("xabc\n\n"));
  EXPECT_FALSE(box.exists("a_long_file_"));
}

TEST(KelveditSession, EditingTheBackupItselfKeepsItsText) {
  for (const char* name : {"helpnew.dat", "./helpnew.dat", "link.dat"}) {
    SCOPED_TRACE(name);
    kt::Sandbox box;
    box.write("helpnew.dat", dos("old text\n"));
    std::filesystem::create_symlink("helpnew.dat", box.path("link.dat"));
    auto run = kt::runSession(box, "kelvedit", {name}, "@screen s A-x Enter");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(box.screen("s").text(4, 1, 8), "old text");
    EXPECT_EQ(box.read(name), dos("old text\n\n"));
  }
}

TEST(KelveditSession, LinesTooLongAreToldAndTheOldTextKept) {
  kt::Sandbox box;
  // A line of exactly the width is not cut.
  const std::string text =
      dos(std::string(60, 'a') + "\nshort\n" + std::string(57, 'b') + "\n" + std::string(58, 'c') + "\n");
  box.write("text.dat", text);
  auto run = kt::runSession(box, "kelvedit", {"text.dat"}, "@screen s A-x Enter");
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string message = "2 lines over 57 characters get cut on saving; old text kept in helpnew.dat";
  EXPECT_EQ(box.screen("s").text(24, 0, static_cast<int>(message.size()) + 1), message + " ");
  EXPECT_EQ(box.read("text.dat"), dos(std::string(57, 'a') + "\nshort\n" + std::string(57, 'b') + "\n" +
                                      std::string(57, 'c') + "\n\n"));
  EXPECT_EQ(box.read("helpnew.dat"), text);
}

TEST(KelveditSession, LinesTooLongInTheBackupItselfPromiseNoCopy) {
  for (const char* name : {"helpnew.dat", "link.dat"}) {
    SCOPED_TRACE(name);
    kt::Sandbox box;
    box.write("helpnew.dat", dos(std::string(60, 'a') + "\n"));
    std::filesystem::create_symlink("helpnew.dat", box.path("link.dat"));
    auto run = kt::runSession(box, "kelvedit", {name}, "@screen s A-x Enter");
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string message = "1 line over 57 characters gets cut on saving; no copy: this is helpnew.dat";
    EXPECT_EQ(box.screen("s").text(24, 0, static_cast<int>(message.size()) + 1), message + " ");
    EXPECT_EQ(box.read("helpnew.dat"), dos(std::string(57, 'a') + "\n\n"));
  }
}

TEST(KelveditSession, NoTextFileInItsPlaceEndsWithOneAndWritesNothing) {
  const struct {
    const char* kind;
    std::string why;
  } cases[] = {
      {"directory", "text.dat is a folder, not a file"},
      {"fifo", "text.dat is a FIFO, not a file"},
      {"device", "text.dat is a device, not a file"},
      {"big", "text.dat is too big: 5 MB, over the limit of 4 MB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    kt::Sandbox box;
    const auto place = box.path("text.dat");
    const std::string kind = c.kind;
    if (kind == "directory") std::filesystem::create_directory(place);
    else if (kind == "fifo") ASSERT_EQ(mkfifo(place.c_str(), 0600), 0);
    else if (kind == "device") std::filesystem::create_symlink("/dev/zero", place);  // only read
    else box.write("text.dat", ""), std::filesystem::resize_file(place, 5u << 20);
    const auto before = std::filesystem::symlink_status(place).type();
    auto run = kt::runSession(box, "kelvedit", {"text.dat"}, "@screen s Enter", {}, 10);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_TRUE(box.screen("s").contains(" " + c.why + " - press any key"));
    EXPECT_EQ(run.err, "kelvedit: " + c.why + "; nothing was edited\n");
    EXPECT_FALSE(box.exists("helpnew.dat"));
    EXPECT_EQ(std::filesystem::symlink_status(place).type(), before);
  }
}

// The old text cannot be kept: the editor stops before editing, and says so where a run
// without a screen sees it.
TEST(KelveditSession, ABackupThatCannotBeWrittenIsSaid) {
  const struct {
    const char* kind;
    std::function<void(const kt::Sandbox&)> make;
  } cases[] = {
      {"fifo", [](const kt::Sandbox& b) { mkfifo(b.path("helpnew.dat").c_str(), 0600); }},
      {"folder", [](const kt::Sandbox& b) { std::filesystem::create_directory(b.path("helpnew.dat")); }},
      {"dangling link", [](const kt::Sandbox& b) { std::filesystem::create_symlink("nowhere/x", b.path("helpnew.dat")); }},
      {"read-only", [](const kt::Sandbox& b) {
         b.write("helpnew.dat", "old");
         std::filesystem::permissions(b.path("helpnew.dat"), std::filesystem::perms::owner_read);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    kt::Sandbox box;
    box.write("text.dat", "abc\r\n");
    c.make(box);
    auto run = kt::runSession(box, "kelvedit", {"text.dat"}, "Enter", {}, 10);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "kelvedit: cannot write helpnew.dat to keep the old text of text.dat (it is no file the user "
                       "may write, or the disk is full); nothing was edited\n");
    EXPECT_EQ(box.read("text.dat"), "abc\r\n");
  }
}

}  // namespace
