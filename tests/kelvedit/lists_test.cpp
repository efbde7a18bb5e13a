// The list containers: the ring, the current position and index, ownership, the stack.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dlist.h"
#include "pc.h"
#include "pc_testing.h"
#include "slist.h"

namespace {

// Data that counts how many of its kind are alive, so ownership shows.
struct Item {
  explicit Item(int v) : value(v) { ++alive; }
  ~Item() { --alive; }
  int value;
  static inline int alive = 0;
};

// The values from the first node on, and the index and value at the current position.
std::vector<int> values(dlist<Item>& list) {
  const long at = list.index();
  std::vector<int> out;
  list.toFirst();
  for (long i = 0; i < list.count(); ++i, list.moveForward(1)) out.push_back(list.currentData()->value);
  list.toFirst();
  list.moveForward(at - 1);
  return out;
}

std::unique_ptr<Item> item(int value) { return std::make_unique<Item>(value); }

dlist<Item>& filled(dlist<Item>& list, std::initializer_list<int> items) {
  auto it = items.begin();
  list.create(item(*it++));
  for (; it != items.end(); ++it) EXPECT_EQ(list.insertAfter(item(*it)), 0);
  return list;
}

struct Recorded {
  int code = 0;
  std::string message;
};
Recorded recorded;
void record(int code, const char* message) { recorded = {code, message}; }

TEST(DList, InsertAfterMakesTheNewNodeCurrentAndLastAtTheEnd) {
  dlist<Item> list;
  filled(list, {1, 2, 3});
  EXPECT_EQ(list.count(), 3);
  EXPECT_EQ(list.index(), 3);
  list.moveBack(2);
  list.insertAfter(item(9));  // after the first
  EXPECT_EQ(list.index(), 2);
  EXPECT_EQ(list.currentData()->value, 9);
  EXPECT_EQ(values(list), (std::vector<int>{1, 9, 2, 3}));
  list.toLast();
  EXPECT_EQ(list.currentData()->value, 3);
  list.moveForward(1);  // the ring does not wrap for moves
  EXPECT_EQ(list.index(), 4);
  EXPECT_EQ(list.currentData()->value, 3);
  list.toFirst();
  list.moveBack(1);
  EXPECT_EQ(list.index(), 1);
  EXPECT_EQ(list.currentData()->value, 1);
}

TEST(DList, RemoveCurrentKeepsThePositionRules) {
  struct Case {
    int at;          // index removed from a list of 1, 2, 3
    int newIndex;    // index afterwards
    int newCurrent;  // value at the current position afterwards
    std::vector<int> left;
  };
  const Case cases[] = {
      {1, 1, 2, {2, 3}},
      {2, 2, 3, {1, 3}},
      {3, 2, 2, {1, 2}},  // the last: the previous one becomes current and last
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    dlist<Item> list;
    filled(list, {1, 2, 3});
    list.toFirst();
    list.moveForward(c.at - 1);
    const std::unique_ptr<Item> gone = list.removeCurrent();  // the data is the caller's now
    EXPECT_EQ(gone->value, c.at);
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.index(), c.newIndex);
    EXPECT_EQ(list.currentData()->value, c.newCurrent);
    EXPECT_EQ(values(list), c.left);
    list.insertAfter(item(7));  // the ring holds after the removal
    list.toLast();
    EXPECT_EQ(list.count(), 3);
  }
  EXPECT_EQ(Item::alive, 0);
}

TEST(DList, RemovingTheOnlyNodeLeavesAnEmptyList) {
  dlist<Item> list;
  filled(list, {5});
  EXPECT_EQ(list.removeCurrent()->value, 5);
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(list.index(), 0);
  EXPECT_EQ(list.insertAfter(item(6)), 0);  // usable again
  EXPECT_EQ(list.index(), 1);
  EXPECT_EQ(list.currentData()->value, 6);
}

TEST(DList, DeletesReplacedAndLeftData) {
  {
    dlist<Item> list;
    filled(list, {1, 2});
    list.replaceCurrent(item(3));
    EXPECT_EQ(Item::alive, 2);
    EXPECT_EQ(values(list), (std::vector<int>{1, 3}));
  }
  EXPECT_EQ(Item::alive, 0);
  dlist<Item> list;
  filled(list, {4, 5});
  list.destroyList();
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(Item::alive, 0);
}

TEST(DList, EmptyListErrorsGoToTheHandler) {
  auto previous = dlist<Item>::setErrorHandler(record);
  dlist<Item> list;
  EXPECT_EQ(list.removeCurrent(), nullptr);
  EXPECT_EQ(recorded.code, 2);
  EXPECT_EQ(recorded.message, "dlist - attempted linkout from empty list");
  EXPECT_EQ(list.currentData(), nullptr);
  EXPECT_EQ(recorded.message, "dlist - attempted get from empty list");
  list.replaceCurrent(item(1));
  EXPECT_EQ(recorded.message, "dlist - attempted update of empty list");
  EXPECT_EQ(dlist<Item>::setErrorHandler(previous), record);
}

TEST(SList, PushFrontIsAStackAndPushBackAQueue) {
  slist<Item> list;
  list.create(item(1));
  EXPECT_EQ(list.pushFront(item(0)), 0);
  EXPECT_EQ(list.pushBack(item(2)), 0);
  std::vector<int> seen;
  slist<Item>::Iterator it(list);
  for (int round = 0; round < 2; ++round) {  // after the end the iterator starts over
    seen.clear();
    while (const Item* next = it.nextItem()) seen.push_back(next->value);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
  }
  for (int want : {0, 1, 2}) EXPECT_EQ(list.popFront()->value, want);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(slist<Item>::Iterator(list).nextItem(), nullptr);
  auto only = item(9);
  const Item* given = only.get();
  list.pushBack(std::move(only));  // pushBack on an empty list, then popFront gives it back
  EXPECT_EQ(list.popFront().get(), given);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(Item::alive, 0);
}

TEST(SList, DestroyListDeletesTheData) {
  slist<Item> list;
  list.create(item(1));
  list.pushFront(item(2));
  list.destroyList();
  EXPECT_TRUE(list.empty());
  list.pushFront(item(3));
  EXPECT_EQ(Item::alive, 1);
}

TEST(SList, PopFromAnEmptyListWithTheDefaultHandlerEndsWithItsMessage) {
  EXPECT_EXIT(
      {
        pc::reset_machine(pc::Adapter::vga);
        slist<Item> list;
        list.popFront();
      },
      ::testing::ExitedWithCode(1), "^\\(2\\) slist - attempted get from empty list\n$");
  EXPECT_EXIT(
      {
        pc::reset_machine(pc::Adapter::vga);
        dlist<Item> list;
        list.currentData();
      },
      ::testing::ExitedWithCode(1), "^\\(2\\) dlist - attempted get from empty list\n$");
}

}  // namespace
