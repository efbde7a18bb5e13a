// Reading and writing the editor's text file, on a machine whose files live in memory.
#include <memory>
#include <string>

#include "editor.h"
#include "fixture.h"
#include "host_memory.h"
#include "textfile.h"

namespace {

struct TextFile : ConsoleTest {
  std::unique_ptr<Editor> open(const std::string& name) {
    auto editor = std::make_unique<Editor>(4, 1, 20, 57, 0x71);
    std::string text;
    EXPECT_TRUE(readText(name, text));
    EXPECT_TRUE(loadText(*editor, text).ok);
    editor->toStart();
    return editor;
  }
  static std::string row24() { return text(24, 0, 80); }
  pc::MemoryHost host;
  pc::UsingHost use{host};
};

TEST_F(TextFile, AFailedSaveKeepsTheFileAndLetsTheUserEditOn) {
  host.files["text.dat"] = "abc\r\n";
  auto editor = open("text.dat");
  EXPECT_EQ(host.files["helpnew.dat"], "abc\r\n");
  host.files_writable = false;
  script("\"x\" A-x Esc \"y\" A-x");
  script("Esc A-x \"q\"");  // once more, then giving up
  EXPECT_EQ(editAndSave(*editor, "text.dat"), 1);
  EXPECT_EQ(row24().substr(0, 72), " Not saved, text.dat is unchanged. ESC - edit on, other key - quit      ");
  EXPECT_EQ(host.files["text.dat"], "abc\r\n");
  host.files_writable = true;
  script("A-x Enter");  // the edits are all still there
  EXPECT_EQ(editAndSave(*editor, "text.dat"), 0);
  EXPECT_EQ(host.files["text.dat"], "xyabc\r\n\r\n");
  EXPECT_EQ(row24().substr(0, 48), " 2 lines of text created - press any key,please ");
}

TEST_F(TextFile, ABackupThatCannotBeWrittenStopsBeforeEditing) {
  host.files["text.dat"] = "abc\r\n";
  host.files_writable = false;
  std::string text;
  script("Enter");
  EXPECT_FALSE(readText("text.dat", text));
  EXPECT_EQ(row24().substr(0, 64), " Can not write helpnew.dat to keep the old text - press any key ");
  EXPECT_EQ(host.files.count("helpnew.dat"), 0u);
}

TEST_F(TextFile, AMissingFileIsAnEmptyTextWithNoBackup) {
  std::string text = "left over";
  EXPECT_TRUE(readText("new.dat", text));
  EXPECT_EQ(text, "left over");
  EXPECT_TRUE(host.files.empty());
}

}  // namespace
