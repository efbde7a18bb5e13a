// The editor over key scripts: what it stores, what it rings and what the rectangle shows.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "editor.h"
#include "fixture.h"
#include "session.h"
#include "textfile.h"

namespace {

constexpr int kTop = 4, kLeft = 1, kBottom = 20, kRight = 57, kHeight = 17, kWidth = 57;

struct EditorTest : ConsoleTest {
  void open(const std::string& text) {
    con_setattr(0x71);
    editor = std::make_unique<Editor>(kTop, kLeft, kBottom, kRight, 0x71);
    ASSERT_TRUE(loadText(*editor, text).ok);
    editor->toStart();
  }
  // Runs the keys and Alt+X; the text as it would be saved.
  std::string edit(const std::string& keys) {
    script(keys + " A-x");
    editor->run();
    return editor->text();
  }
  // The rectangle shows the text around the cursor line, each row padded with blanks.
  void expectView() {
    const auto lines = kt::linesOf(editor->text());
    const int first = editor->lineNumber() - editor->cursorRow();
    for (int row = 0; row < kHeight; ++row) {
      const std::size_t number = static_cast<std::size_t>(first + row);
      std::string want = number <= lines.size() ? lines[number - 1] : "";
      want.resize(kWidth, ' ');
      EXPECT_EQ(text(kTop + row, kLeft, kWidth), want) << "row " << row;
    }
  }
  std::unique_ptr<Editor> editor;
};

struct Case {
  const char* what;
  std::string text;
  std::string keys;
  std::string saved;
  int bells;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class EditorKeys : public EditorTest, public ::testing::WithParamInterface<Case> {};

TEST_P(EditorKeys, StoreWhatTheKeysDid) {
  const Case& c = GetParam();
  open(c.text);
  EXPECT_EQ(edit(c.keys), c.saved);
  EXPECT_EQ(bells(), c.bells);
  expectView();
}

const std::string k30(30, 'a'), k26(26, 'b'), k27(27, 'b'), k55(55, 'c'), k56(56, 'c');

INSTANTIATE_TEST_SUITE_P(
    Editing, EditorKeys,
    ::testing::Values(
        Case{"typing is kept without Ctrl+PgDn", "abc\n", "End \"d\"", "abcd\n\n", 0},
        Case{"typing fills a line to 56 and rings after", k55 + "\n", "End \"xy\"", k55 + "x\n\n", 1},
        Case{"typing into a full line rings", k56 + "\n", "Home \"x\"", k56 + "\n\n", 1},
        Case{"del joins the next line within the width", k30 + "\n" + k26 + "\n", "End Del",
             k30 + k26 + "\n\n", 0},
        Case{"del rings when the join reaches 57", k30 + "\n" + k27 + "\n", "End Del",
             k30 + "\n" + k27 + "\n\n", 1},
        Case{"backspace joins the previous line", "abc\ndef\n", "Down Bksp \"-\"", "abc-def\n\n", 0},
        Case{"backspace rings when the join reaches 57", k27 + "\n" + k30 + "\n", "Down Bksp",
             k27 + "\n" + k30 + "\n\n", 1},
        Case{"backspace at the start of line 1 rings", "abc\n", "Bksp", "abc\n\n", 1},
        Case{"del at the end of the last line rings", "abc\n", "C-PgDn Del", "abc\n\n", 1},
        Case{"enter splits at the cursor", "abcdef\n", "Right Right Right Enter \"-\"", "abc\n-def\n\n", 0},
        Case{"a split and a join give the line back", "abcdef\nxyz\n", "Right Right Enter Bksp Down",
             "abcdef\nxyz\n\n", 0},
        Case{"ctrl+backspace takes a line, alt+r puts it above another", "l1\nl2\nl3\n",
             "Down C-Bksp Down A-r", "l1\nl3\nl2\n\n", 0},
        Case{"ctrl+backspace on the last line goes to the one before", "l1\nl2\n", "C-PgDn C-Bksp \"x\"",
             "l1\nl2x\n", 0},
        Case{"ctrl+backspace on a one-line text empties it, alt+r puts it above", "", "\"abc\" C-Bksp A-r",
             "abc\n\n", 0},
        Case{"alt+r on line 1 puts the line above it", "l1\nl2\n", "Down C-Bksp C-PgUp A-r", "l2\nl1\n\n", 0},
        Case{"alt+s copies and goes down, alt+r restores the copy", "l1\nl2\n", "A-s A-r", "l1\nl1\nl2\n\n", 0},
        Case{"alt+r with an empty stack rings and editing goes on", "l1\n", "A-r \"x\"", "xl1\n\n", 1},
        Case{"esc changes nothing", "abc\n", "\"xy\" Esc", "xyabc\n\n", 0},
        Case{"esc after a move keeps the line", "abc\n", "\"x\" Down Up \"y\" Esc", "xyabc\n\n", 0},
        Case{"esc after del joined a line keeps both halves", "abc\ndef\n", "End Del Esc", "abcdef\n\n", 0},
        Case{"esc after backspace joined a line keeps what came after", "abc\ndef\n",
             "Down \"x\" Home Bksp \"y\" Esc", "abcyxdef\n\n", 0},
        Case{"esc after alt+r on line 1 keeps the restored line", "l1\nl2\n", "Down C-Bksp C-PgUp A-r Esc",
             "l2\nl1\n\n", 0},
        Case{"characters 128 to 255 are typed", "", "\"абя\"", "\xA0\xA1\xEF\n", 0},
        Case{"tab and control characters ring", "ab\n", "Tab C-a F1", "ab\n\n", 3},
        Case{"ctrl+end deletes to the end", "abcdef\n", "Right Right C-End", "ab\n\n", 0},
        Case{"ctrl+home deletes to the cursor", "abcdef\n", "Right Right C-Home \"-\"", "-cdef\n\n", 0},
        Case{"word moves", "one two three\n", "C-Right C-Right \"X\" C-Left C-Left \"Y\"", "one Ytwo Xthree\n\n", 0},
        Case{"up and down keep the column they came from", "abcdef\nab\nabcdef\n", "End Down Down \"X\"",
             "abcdef\nab\nabcdefX\n\n", 0},
        Case{"overwrite mode", "abc\n", "Ins \"xy\" Del Ins \"z\"", "xyz \n\n", 0},
        Case{"a long line is cut to 57", std::string(60, 'e') + "\n", "", std::string(57, 'e') + "\n\n", 0},
        Case{"a line of 57 is kept, typing into it rings", k56 + "z\n", "End \"x\"", k56 + "z\n\n", 1},
        Case{"on a line of 57 end stops on the last character", k56 + "z\n", "End Right Ins \"x\" \"y\"",
             k56 + "y\n\n", 1},
        Case{"backspace at the end of a line of 57", k56 + "z\n", "End Bksp", k55 + "z\n\n", 0}),
    [](const auto& info) {
      std::string n;
      for (const char* p = info.param.what; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return n;
    });

TEST_F(EditorTest, OverwriteModeShowsABlockCursor) {
  const auto shape = [] {
    pc::Regs r;
    r.ah = 0x03;
    pc::int10(r);
    return r.cx();
  };
  const uint16_t atStart = shape();
  ASSERT_NE(atStart >> 8, 0);  // an underline to begin with
  open("abc\n");
  edit("Ins");
  EXPECT_EQ(shape(), atStart & 0xFF);
  edit("Ins");
  EXPECT_EQ(shape(), atStart);
}

// A line of the whole width ends on the frame's column: the cursor stops on its last
// character, however it gets there.
TEST_F(EditorTest, TheCursorStaysInsideOnALineOfTheWholeWidth) {
  const std::string full(kWidth, 'w');
  const std::string cases[] = {"End", "C-Right C-Right", "Ins End \"x\"", "End Up Down", "C-PgDn C-Bksp",
                               "C-PgDn C-Bksp C-PgUp C-PgDn"};
  for (const std::string& keys : cases) {
    SCOPED_TRACE(keys);
    SetUp();
    open("short\n" + full + "\n");
    script("Down " + keys + " A-x");
    editor->run();
    EXPECT_EQ(editor->lineNumber(), 2);
    EXPECT_EQ(editor->cursorColumn(), kWidth - 1);
    EXPECT_EQ(editor->text().substr(6, kWidth), std::string(kWidth - 1, 'w') + (keys[0] == 'I' ? "x" : "w"));
  }
}

TEST_F(EditorTest, ALoadedTextOfNLinesHasNPlusOne) {
  open(kt::numberedLines(5));
  EXPECT_EQ(editor->lineCount(), 6);
  EXPECT_EQ(editor->lineNumber(), 1);
  EXPECT_EQ(edit(""), kt::numberedLines(5) + "\n");
}

TEST_F(EditorTest, ALineOfMoreThan79ComesInPieces) {
  con_setattr(0x71);
  editor = std::make_unique<Editor>(kTop, kLeft, kBottom, kRight, 0x71);
  const Loaded loaded = loadText(*editor, std::string(100, 'x') + "\n" + std::string(79, 'y') + "\nshort");
  EXPECT_TRUE(loaded.ok);
  EXPECT_EQ(loaded.cut, 2);
  EXPECT_EQ(editor->text(), std::string(57, 'x') + "\n" + std::string(21, 'x') + "\n" + std::string(57, 'y') +
                                "\nshort\n\n");
}

TEST_F(EditorTest, DownAndUpScrollTheRectangleAtItsEdges) {
  open(kt::numberedLines(30));
  script("Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down A-x");
  editor->run();
  EXPECT_EQ(editor->lineNumber(), 19);
  EXPECT_EQ(editor->cursorRow(), kHeight - 1);
  expectView();
  script("C-PgUp PgDn Up A-x");  // line 17 on row 0, then up past the top
  editor->run();
  EXPECT_EQ(editor->lineNumber(), 16);
  EXPECT_EQ(editor->cursorRow(), 0);
  expectView();
}

TEST_F(EditorTest, SplitOnTheLastRowScrollsTheRowsAbove) {
  open(kt::numberedLines(40));
  script("C-PgUp PgDn Up Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down");
  script("End Left Enter A-x");
  editor->run();
  EXPECT_EQ(editor->cursorRow(), kHeight - 1);
  EXPECT_EQ(editor->lineNumber(), 34);
  EXPECT_EQ(editor->lineBuffer(), "3");
  expectView();
}

struct PageCase {
  const char* what;
  int lines;  // numbered lines loaded (the text has one more)
  std::string keys;
  int lineNumber, cursorRow, cursorColumn;
};

TEST_F(EditorTest, PagesNearBothEnds) {
  const PageCase cases[] = {
      {"pgdn from the top", 40, "PgDn", 17, 0, 0},
      {"pgdn keeps the row", 40, "Down Down End PgDn", 19, 2, 0},
      {"pgdn near the end goes to the last line", 40, "PgDn PgDn PgDn", 41, 8, 0},
      {"pgdn in a short text", 5, "PgDn", 6, 5, 0},
      {"pgup near the top goes to line 1", 40, "PgDn Up End PgUp", 1, 0, 0},
      {"pgup keeps the row", 40, "PgDn PgDn Down Down Down Down Down PgUp", 22, 5, 0},
      {"pgup moves the cursor row up to fit", 40,
       "Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down PgUp", 4, 3, 0},
      {"ctrl+pgdn puts the last line mid-rectangle", 40, "C-PgDn Up", 40, 7, 0},
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    open(kt::numberedLines(c.lines));
    script(c.keys + " A-x");
    editor->run();
    EXPECT_EQ(editor->lineNumber(), c.lineNumber);
    EXPECT_EQ(editor->cursorRow(), c.cursorRow);
    EXPECT_EQ(editor->cursorColumn(), c.cursorColumn);
    expectView();
    EXPECT_EQ(editor->text(), kt::numberedLines(c.lines) + "\n");
  }
}

}  // namespace
