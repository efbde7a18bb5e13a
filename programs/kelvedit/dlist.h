#pragma once
// A circular doubly linked list of owned data with a current position (1-based index).
// The first node is last's next. The list owns each node's data: it goes with its node,
// unless removeCurrent hands it back.

#include <memory>
#include <new>
#include <utility>

#include "containererror.h"

template <class T>
class dlist {
 public:
  dlist() = default;
  ~dlist() { destroyList(); }
  dlist(const dlist&) = delete;
  dlist& operator=(const dlist&) = delete;

  static ContainerErrorHandler setErrorHandler(ContainerErrorHandler handler) { return dlistErrors.set(handler); }

  // Makes the list hold the first data; false (after error 1) when no node can be had.
  bool create(std::unique_ptr<T>&& firstData) {
    destroyList();
    if (insertAfter(std::move(firstData)) == 0) return true;
    dlistErrors.raise(1, "dlist - not enough memory");
    return false;
  }

  // A new node after the current one becomes current; -1 when no node can be had, and
  // then the data stays with the caller.
  int insertAfter(std::unique_ptr<T>&& data) {
    Node* node = newNode();
    if (!node) return -1;
    node->data = std::move(data);
    if (!last_) {
      node->next = node->previous = node;
      last_ = current_ = node;
      count_ = index_ = 1;
      return 0;
    }
    node->previous = current_;
    node->next = current_->next;
    current_->next->previous = node;
    current_->next = node;
    if (current_ == last_) last_ = node;
    current_ = node;
    ++count_;
    ++index_;
    return 0;
  }

  // Unlinks the current node and hands its data back. The next node becomes current, or
  // the previous one when the last node went.
  std::unique_ptr<T> removeCurrent() {
    if (!current_) {
      dlistErrors.raise(2, "dlist - attempted linkout from empty list");
      return nullptr;
    }
    const std::unique_ptr<Node> gone(current_);
    if (count_ == 1) {
      last_ = current_ = nullptr;
      index_ = 0;
    } else {
      gone->previous->next = gone->next;
      gone->next->previous = gone->previous;
      if (gone.get() == last_) {
        last_ = current_ = gone->previous;
        --index_;
      } else {
        current_ = gone->next;
      }
    }
    --count_;
    return std::move(gone->data);
  }

  T* currentData() const {
    if (!current_) {
      dlistErrors.raise(2, "dlist - attempted get from empty list");
      return nullptr;
    }
    return current_->data.get();
  }

  // The old data goes.
  void replaceCurrent(std::unique_ptr<T>&& data) {
    if (!current_) {
      dlistErrors.raise(2, "dlist - attempted update of empty list");
      return;
    }
    current_->data = std::move(data);
  }

  void moveBack(long n) {
    for (; n > 0 && index_ > 1; --n, --index_) current_ = current_->previous;
  }
  void moveForward(long n) {
    for (; n > 0 && index_ < count_; --n, ++index_) current_ = current_->next;
  }
  void toFirst() {
    if (!last_) return;
    current_ = last_->next;
    index_ = 1;
  }
  void toLast() {
    current_ = last_;
    index_ = count_;
  }

  void destroyList() {
    while (last_) removeCurrent();
  }

  long count() const { return count_; }
  long index() const { return index_; }  // 0 when empty

 private:
  // The links are the ring's; each node is owned by the list from its link to its removal.
  struct Node {
    Node* next = nullptr;
    Node* previous = nullptr;
    std::unique_ptr<T> data;
  };

  static Node* newNode() {
    try {
      return std::make_unique<Node>().release();
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
  }

  Node* last_ = nullptr;
  Node* current_ = nullptr;
  long count_ = 0;
  long index_ = 0;
};
