// Running out of memory: the containers tell their callers or their handlers, the editor
// shows its error on row 24 and keeps the text it has.
#include <memory>
#include <new>
#include <string>

#include "dlist.h"
#include "editor.h"
#include "failing_new.h"
#include "fixture.h"
#include "lineeditor.h"
#include "slist.h"
#include "textfile.h"

namespace {

struct Recorded {
  int code = 0;
  std::string message;
};
Recorded recorded;
void record(int code, const char* message) { recorded = {code, message}; }

struct Memory : ConsoleTest {
  void TearDown() override { kt::stopFailingAllocations(); }
};

TEST_F(Memory, ContainersTellTheirCallerOrTheirHandler) {
  auto dlistBefore = dlist<int>::setErrorHandler(record);
  auto slistBefore = slist<int>::setErrorHandler(record);
  auto a = std::make_unique<int>(1), b = std::make_unique<int>(2);
  dlist<int> lines;
  kt::failAllocation(1);
  EXPECT_FALSE(lines.create(std::move(a)));
  EXPECT_EQ(recorded.code, 1);
  EXPECT_EQ(recorded.message, "dlist - not enough memory");
  ASSERT_TRUE(a);  // a node that cannot be had leaves the data with the caller
  EXPECT_TRUE(lines.create(std::move(a)));
  recorded = {};
  kt::failAllocation(1);
  EXPECT_EQ(lines.insertAfter(std::move(b)), -1);
  EXPECT_EQ(recorded.code, 0);  // no handler call
  EXPECT_EQ(lines.count(), 1);
  EXPECT_TRUE(b);

  slist<int> stack;
  kt::failAllocation(1);
  EXPECT_FALSE(stack.create(std::move(b)));
  EXPECT_EQ(recorded.code, 1);
  EXPECT_EQ(recorded.message, "slist - out of memory");
  recorded = {};
  kt::failAllocation(1);
  EXPECT_EQ(stack.pushFront(std::move(b)), -1);
  kt::failAllocation(1);
  EXPECT_EQ(stack.pushBack(std::move(b)), -1);
  EXPECT_TRUE(stack.empty());
  EXPECT_TRUE(b);
  EXPECT_EQ(recorded.code, 0);
  dlist<int>::setErrorHandler(dlistBefore);
  slist<int>::setErrorHandler(slistBefore);
}

TEST_F(Memory, TheLineFieldWithoutItsSavedCopyCallsItsHandler) {
  auto before = LineEditor::setErrorHandler(record);
  kt::failAllocation(1);
  LineEditor field(79, true);
  EXPECT_EQ(recorded.code, 1);
  EXPECT_EQ(recorded.message, "line editor - not enough memory");
  LineEditor::setErrorHandler(before);
  EXPECT_EXIT(
      {
        kt::failAllocation(1);
        LineEditor again(79, true);
      },
      ::testing::ExitedWithCode(1), "\\(1\\) line editor - not enough memory");
}

TEST_F(Memory, AnEditorThatCannotBeMadeEndsWithOne) {
  EXPECT_EXIT(
      {
        kt::failAllocation(1, sizeof(Line));
        Editor editor(4, 1, 20, 57, 0x71);
      },
      ::testing::ExitedWithCode(1), "");
}

struct EditorCase {
  const char* what;
  std::string keys;  // before the failing one
  std::string failing;
  int nth;  // of the line records made from the failing key on
  std::string message;
  std::string saved;
};

TEST_F(Memory, EditorErrorsShowOnRow24AndKeepTheText) {
  const EditorCase cases[] = {
      {"a line not stored ends editing", "", "\"x\" Down \"z\"", 1, "edit - replace failed, no memory", "xab\ncd\n\n"},
      {"a split line not linked ends editing", "\"x\" Right", "Enter \"z\"", 2, "edit - line not linked, no memory",
       "xab\ncd\n\n"},
      {"a line not copied goes on", "", "A-s \"y\"", 1, "edit - line not copied, no memory", "ab\nycd\n\n"},
      {"a line the stack cannot take stays in the text", "", "C-Bksp \"y\"", 1, "edit - line not saved, no memory",
       "ab\ncd\n\n"},
      {"a joined line not stored at the end is saved whole", "End", "Del \"z\"", 1,
       "edit - replace failed, no memory", "abzcd\n\n"},
  };
  for (const EditorCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    con_setattr(0x71);
    Editor editor(4, 1, 20, 57, 0x71);
    ASSERT_TRUE(loadText(editor, "ab\ncd\n").ok);
    editor.toStart();
    script(c.keys + " A-x");
    editor.run();
    script(c.failing + " A-x");
    kt::failAllocation(c.nth, sizeof(Line));
    editor.run();
    kt::stopFailingAllocations();
    EXPECT_EQ(text(24, 0, static_cast<int>(c.message.size())), c.message);
    EXPECT_GE(bells(), 1);
    EXPECT_EQ(editor.text(), c.saved);
  }
}

}  // namespace
