#pragma once
// A circular singly linked list of owned data, used as a stack or a queue. The first node
// is last's next. The list owns each node's data: it goes with its node, unless popFront
// hands it back.

#include <memory>
#include <new>
#include <utility>

#include "containererror.h"

template <class T>
class slist {
  // The links are the ring's; each node is owned by the list from its link to its removal.
  struct Node {
    Node* next = nullptr;
    std::unique_ptr<T> data;
  };

 public:
  slist() = default;
  ~slist() { destroyList(); }
  slist(const slist&) = delete;
  slist& operator=(const slist&) = delete;

  static ContainerErrorHandler setErrorHandler(ContainerErrorHandler handler) { return slistErrors.set(handler); }

  // Makes the list hold the first data; false (after error 1) when no node can be had.
  bool create(std::unique_ptr<T>&& firstData) {
    destroyList();
    if (pushBack(std::move(firstData)) == 0) return true;
    slistErrors.raise(1, "slist - out of memory");
    return false;
  }

  // -1 when no node can be had, and then the data stays with the caller.
  int pushFront(std::unique_ptr<T>&& data) {
    Node* node = link(std::move(data));
    return node ? 0 : -1;
  }
  int pushBack(std::unique_ptr<T>&& data) {
    Node* node = link(std::move(data));
    if (!node) return -1;
    last_ = node;
    return 0;
  }

  std::unique_ptr<T> popFront() {
    if (!last_) {
      slistErrors.raise(2, "slist - attempted get from empty list");
      return nullptr;
    }
    const std::unique_ptr<Node> first(last_->next);
    if (first.get() == last_) last_ = nullptr;
    else last_->next = first->next;
    return std::move(first->data);
  }

  void destroyList() {
    while (last_) popFront();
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
      return node_->data.get();
    }

   private:
    const slist& list_;
    const Node* node_ = nullptr;
  };

 private:
  // A new node after the last one, that is at the front; the data moves in only then.
  Node* link(std::unique_ptr<T>&& data) {
    Node* node;
    try {
      node = std::make_unique<Node>().release();
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
    node->data = std::move(data);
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
