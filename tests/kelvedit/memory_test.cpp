// Running out of memory: the containers tell their callers or their handlers, the editor
// shows its error on row 24 and keeps the text it has.
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "dlist.h"
#include "editor.h"
#include "fixture.h"
#include "lineeditor.h"
#include "slist.h"
#include "textfile.h"

namespace {
// The nth allocation from now of the given size (0: any size) fails, once.
std::size_t failSize = 0;
int failIn = 0;
}  // namespace

void* operator new(std::size_t size) {
  if (failIn > 0 && (failSize == 0 || size == failSize) && --failIn == 0) throw std::bad_alloc();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// The compiler takes these for a mismatch with its own new; they pair with the new above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

void failAllocation(int nth, std::size_t size = 0) {
  failSize = size;
  failIn = nth;
}

struct Recorded {
  int code = 0;
  std::string message;
};
Recorded recorded;
void record(int code, const char* message) { recorded = {code, message}; }

struct Memory : ConsoleTest {
  void TearDown() override { failIn = 0; }
};

TEST_F(Memory, ContainersTellTheirCallerOrTheirHandler) {
  auto dlistBefore = dlist<int>::setErrorHandler(record);
  auto slistBefore = slist<int>::setErrorHandler(record);
  int a = 1, b = 2;
  dlist<int> lines;
  failAllocation(1);
  EXPECT_FALSE(lines.create(&a, false));
  EXPECT_EQ(recorded.code, 1);
  EXPECT_EQ(recorded.message, "dlist - not enough memory");
  EXPECT_TRUE(lines.create(&a, false));
  recorded = {};
  failAllocation(1);
  EXPECT_EQ(lines.insertAfter(&b), -1);
  EXPECT_EQ(recorded.code, 0);  // no handler call
  EXPECT_EQ(lines.count(), 1);

  slist<int> stack;
  failAllocation(1);
  EXPECT_FALSE(stack.create(&a));
  EXPECT_EQ(recorded.code, 1);
  EXPECT_EQ(recorded.message, "slist - out of memory");
  recorded = {};
  failAllocation(1);
  EXPECT_EQ(stack.pushFront(&a), -1);
  failAllocation(1);
  EXPECT_EQ(stack.pushBack(&a), -1);
  EXPECT_TRUE(stack.empty());
  EXPECT_EQ(recorded.code, 0);
  dlist<int>::setErrorHandler(dlistBefore);
  slist<int>::setErrorHandler(slistBefore);
}

TEST_F(Memory, TheLineFieldWithoutItsSavedCopyCallsItsHandler) {
  auto before = LineEditor::setErrorHandler(record);
  failAllocation(1);
  LineEditor field(79, true);
  EXPECT_EQ(recorded.code, 1);
  EXPECT_EQ(recorded.message, "line editor - not enough memory");
  LineEditor::setErrorHandler(before);
  EXPECT_EXIT(
      {
        failAllocation(1);
        LineEditor again(79, true);
      },
      ::testing::ExitedWithCode(1), "\\(1\\) line editor - not enough memory");
}

TEST_F(Memory, AnEditorThatCannotBeMadeEndsWithOne) {
  EXPECT_EXIT(
      {
        failAllocation(1, sizeof(Line));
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
      {"a joined line not stored ends editing with both halves", "End", "Del \"z\"", 1,
       "edit - replace failed, no memory", "abcd\n\n"},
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
    failAllocation(c.nth, sizeof(Line));
    editor.run();
    failIn = 0;
    EXPECT_EQ(text(24, 0, static_cast<int>(c.message.size())), c.message);
    EXPECT_GE(bells(), 1);
    EXPECT_EQ(editor.text(), c.saved);
  }
}

}  // namespace
