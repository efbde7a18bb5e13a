#pragma once
// A circular doubly linked list of data pointers with a current position (1-based index).
// The first node is last's next. A list that owns its data deletes it with the node.

#include <new>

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
  bool create(T* firstData, bool ownsData) {
    destroyList();
    owns_ = ownsData;
    if (insertAfter(firstData) == 0) return true;
    dlistErrors.raise(1, "dlist - not enough memory");
    return false;
  }

  // A new node after the current one becomes current; -1 when no node can be had.
  int insertAfter(T* data) {
    Node* node = new (std::nothrow) Node{nullptr, nullptr, data};
    if (!node) return -1;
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

  // Unlinks the current node and gives its data back (the data is not deleted). The next
  // node becomes current, or the previous one when the last node went.
  T* removeCurrent() {
    if (!current_) {
      dlistErrors.raise(2, "dlist - attempted linkout from empty list");
      return nullptr;
    }
    Node* gone = current_;
    T* data = gone->data;
    if (count_ == 1) {
      last_ = current_ = nullptr;
      index_ = 0;
    } else {
      gone->previous->next = gone->next;
      gone->next->previous = gone->previous;
      if (gone == last_) {
        last_ = current_ = gone->previous;
        --index_;
      } else {
        current_ = gone->next;
      }
    }
    --count_;
    delete gone;
    return data;
  }

  T* currentData() const {
    if (!current_) {
      dlistErrors.raise(2, "dlist - attempted get from empty list");
      return nullptr;
    }
    return current_->data;
  }

  void replaceCurrent(T* data) {
    if (!current_) {
      dlistErrors.raise(2, "dlist - attempted update of empty list");
      return;
    }
    if (owns_) delete current_->data;
    current_->data = data;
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
    while (last_) {
      T* data = removeCurrent();
      if (owns_) delete data;
    }
  }

  long count() const { return count_; }
  long index() const { return index_; }  // 0 when empty
  bool ownsData() const { return owns_; }

 private:
  struct Node {
    Node* next;
    Node* previous;
    T* data;
  };
  Node* last_ = nullptr;
  Node* current_ = nullptr;
  long count_ = 0;
  long index_ = 0;
  bool owns_ = false;
};
