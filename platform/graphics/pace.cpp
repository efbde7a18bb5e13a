// A thread of its own shows the picture while the program draws: on the PC every pixel
// was seen the moment it was drawn, and programs draw without waiting anywhere.

#include "pace.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "graphics.h"

namespace pc::graphics {

namespace {

std::thread pacer;
std::mutex waiting;
std::condition_variable woken;
bool stopping = false;
std::atomic<std::chrono::steady_clock::rep> last_frame_time{0};

void run() {
  std::unique_lock lock(waiting);
  while (!stopping) {
    auto period = std::max<std::chrono::steady_clock::duration>(
        kFramePeriod, std::chrono::steady_clock::duration(last_frame_time.load()));
    woken.wait_for(lock, period, [] { return stopping; });
    if (stopping) break;
    lock.unlock();
    machine::present_if_free();
    lock.lock();
  }
}

}  // namespace

void start_pace() {
  if (pacer.joinable()) return;
  stopping = false;
  // Signals stay with the program's own thread, where the terminal's handlers expect them.
  sigset_t all, before;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  pacer = std::thread(run);
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

void stop_pace() {
  if (!pacer.joinable()) return;
  {
    std::lock_guard lock(waiting);
    stopping = true;
  }
  woken.notify_all();
  pacer.join();
}

void note_frame_time(std::chrono::steady_clock::duration took) { last_frame_time = took.count(); }

}  // namespace pc::graphics
