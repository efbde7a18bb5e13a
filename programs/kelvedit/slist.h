#pragma once
// A circular singly linked list of data pointers, used as a stack or a queue. The first
// node is last's next. The list never deletes data unless destroyList is told to.

#include <new>

#include "containererror.h"

template <class T>
class slist {
  struct Node {
    Node* next;
    T* data;
  };

 public:
  slist() = default;
  ~slist() { destroyList(false); }
  slist(const slist&) = delete;
  slist& operator=(const slist&) = delete;

  static ContainerErrorHandler setErrorHandler(ContainerErrorHandler handler) { return slistErrors.set(handler); }

  // Makes the list hold the first data; false (after error 1) when no node can be had.
  bool create(T* firstData) {
    destroyList(false);
    if (pushBack(firstData) == 0) return true;
    slistErrors.raise(1, "slist - out of memory");
    return false;
  }

  // -1 when no node can be had.
  int pushFront(T* data) {
    Node* node = link(data);
    return node ? 0 : -1;
  }
  int pushBack(T* data) {
    Node* node = link(data);
    if (!node) return -1;
    last_ = node;
    return 0;
  }

  T* popFront() {
    if (!last_) {
      slistErrors.raise(2, "slist - attempted get from empty list");
      return nullptr;
    }
    Node* first = last_->next;
    T* data = first->data;
    if (first == last_) last_ = nullptr;
    else last_->next = first->next;
    delete first;
    return data;
  }

  void destroyList(bool freeData) {
    while (last_) {
      T* data = popFront();
      if (freeData) delete data;
    }
  }

  bool empty() const { return !last_; }

  // Walks the list from the first node: each nextItem gives the next data, and after the
  // last node nullptr, starting over on the call after that.
  class Iterator {
   public:
    explicit Iterator(const slist& list) : list_(list) {}
    T* nextItem() {
      if (!list_.last_ || node_ == list_.last_) {
        node_ = nullptr;
        return nullptr;
      }
      node_ = node_ ? node_->next : list_.last_->next;
      return node_->data;
    }

   private:
    const slist& list_;
    const Node* node_ = nullptr;
  };

 private:
  // A new node after the last one, that is at the front.
  Node* link(T* data) {
    Node* node = new (std::nothrow) Node{nullptr, data};
    if (!node) return nullptr;
    if (!last_) {
      node->next = node;
      last_ = node;
    } else {
      node->next = last_->next;
      last_->next = node;
    }
    return node;
  }

  Node* last_ = nullptr;
};
