#pragma once
// The graphics display's pace: while a picture is shown in a terminal, a thread of its own
// presents it about 30 times a second (less often when the terminal takes longer to show
// one). A drawing that changed the picture waits for the next frame, so that an animation
// is seen a step a frame, as on the PC, where every pixel was seen as it was drawn; it
// waits two frame periods at most, so a slow terminal skips steps instead of holding the
// program back.

#ifndef KELVORA_PLATFORM_INTERNALS
#error "a header of the platform's own: include pc.h, or link platform_internals (tests, bench, fuzz)"
#endif

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace pc::graphics {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kFramePeriod{33};
constexpr std::chrono::milliseconds kLongestWait = 2 * kFramePeriod;

class Pace {
 public:
  // `present` shows the picture, and says whether a terminal shows it (false: nobody
  // sees the frames, and drawing need not wait for them).
  Pace(std::function<bool()> present, Clock::duration period, Clock::duration longest_wait);
  ~Pace();
  Pace(const Pace&) = delete;
  Pace& operator=(const Pace&) = delete;

  // Starts presenting at the pace (no-op while it runs).
  void start();
  // Stops it, after the frame it may be showing.
  void stop();
  bool running() const;

  // From the drawing thread, once a drawing changed the picture: returns when a frame
  // begun after it has been presented, after the longest wait, or at once when the pace
  // does not run or its frames are seen by nobody.
  void drawn();
  // Drawings that waited for a frame.
  uint64_t waits() const;

  // How long the last frame took to reach the terminal: the pace waits at least that long.
  void note_frame_time(Clock::duration took);

 private:
  void run();

  const std::function<bool()> present_;
  const Clock::duration period_, longest_wait_;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable wake_pace_, frame_shown_;
  bool running_ = false, stopping_ = false;
  bool seen_ = true;  // the last frame went to a terminal
  uint64_t begun_ = 0, shown_ = 0;  // frames begun and presented
  uint64_t waits_ = 0;
  Clock::duration last_frame_time_{};
};

// The display's own pace, presenting the machine's picture.
Pace& pace();

}  // namespace pc::graphics
