// A thread of its own shows the picture while the program draws: on the PC every pixel
// was seen the moment it was drawn. A drawing waits for the frame that shows it, but never
// for long, and never where nobody sees the frames.

#include "pace.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>

#include "graphics.h"

namespace pc::graphics {

Pace::Pace(std::function<bool()> present, Clock::duration period, Clock::duration longest_wait)
    : present_(std::move(present)), period_(period), longest_wait_(longest_wait) {}

Pace::~Pace() { stop(); }

void Pace::run() {
  std::unique_lock lock(mutex_);
  auto next = Clock::now() + period_;
  while (!stopping_) {
    wake_pace_.wait_until(lock, next, [this] { return stopping_; });
    if (stopping_) break;
    ++begun_;
    const auto began = Clock::now();
    lock.unlock();
    const bool seen = present_();
    lock.lock();
    seen_ = seen;
    shown_ = begun_;
    frame_shown_.notify_all();
    // A frame a period; one that took the terminal longer is given as long again to show,
    // so a slow terminal gets fewer frames instead of a growing backlog.
    next = std::max(began + period_, Clock::now() + last_frame_time_);
  }
}

void Pace::start() {
  std::lock_guard lock(mutex_);
  if (running_) return;
  running_ = true;
  stopping_ = false;
  seen_ = true;
  // Signals stay with the program's own thread, where the terminal's handlers expect them.
  sigset_t all, before;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  thread_ = std::thread(&Pace::run, this);
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

void Pace::stop() {
  {
    std::lock_guard lock(mutex_);
    if (!running_) return;
    stopping_ = true;
  }
  wake_pace_.notify_all();
  frame_shown_.notify_all();
  thread_.join();
  std::lock_guard lock(mutex_);
  running_ = false;
}

bool Pace::running() const {
  std::lock_guard lock(mutex_);
  return running_;
}

void Pace::drawn() {
  std::unique_lock lock(mutex_);
  if (!running_ || stopping_ || !seen_) return;
  ++waits_;
  // A frame already begun may have read the picture before this drawing: the next one shows it.
  const uint64_t showing = begun_ + 1;
  frame_shown_.wait_for(lock, longest_wait_, [&] { return shown_ >= showing || stopping_; });
}

uint64_t Pace::waits() const {
  std::lock_guard lock(mutex_);
  return waits_;
}

void Pace::note_frame_time(Clock::duration took) {
  std::lock_guard lock(mutex_);
  last_frame_time_ = took;
}

Pace& pace() {
  static Pace display_pace([] { return machine::present_if_free(); }, kFramePeriod, kLongestWait);
  return display_pace;
}

}  // namespace pc::graphics
