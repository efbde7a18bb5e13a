#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "machine.h"
#include "pace.h"
#include "pc.h"
#include "pc_testing.h"
#include "picture.h"
#include "session.h"
#include "wait.h"

namespace {

using namespace std::chrono_literals;
using pc::graphics::Pace;

// The picture as the display last showed it, once it has the pixel (0, 0) lit or dark.
bool shows_first_pixel(const kt::Sandbox& box, uint32_t rgb) {
  return kt::eventually([&] {
    auto p = kt::readPicture(box.path("paced.png"));
    return p && p->at(0, 0) == rgb;
  });
}

// While a program draws without waiting anywhere, the pace shows what it has drawn.
TEST(Pace, ShowsThePictureWhileTheProgramDraws) {
  kt::Sandbox box;
  setenv("KELVORA_GRAPHICS", box.path("paced.png").c_str(), 1);
  pc::reset_machine(pc::Adapter::vga);
  pc::Regs r;
  r.al = 6;
  pc::int10(r);
  pc::graphics::pace().start();
  pc::pokeb(pc::kColorSegment, 0, 0x80);
  EXPECT_TRUE(shows_first_pixel(box, 0xFFFFFF));
  pc::pokeb(pc::kColorSegment, 0, 0x00);
  EXPECT_TRUE(shows_first_pixel(box, 0x000000));
  pc::graphics::pace().stop();
  unsetenv("KELVORA_GRAPHICS");
}

// A stand-in for a terminal: a picture that is a step number, and the steps of the frames
// it was shown. Its frames may be held back, as a terminal that does not keep up holds them.
class Glass {
 public:
  std::atomic<int> picture{0};
  bool seen = true;  // what present says: a terminal in front shows it

  bool present() {
    const int now = picture;
    std::unique_lock lock(mutex_);
    released_.wait_for(lock, 60s, [this] { return !held_; });  // a test that never releases fails, not hangs
    frames_.push_back(now);
    changed_.notify_all();
    return seen;
  }
  std::vector<int> frames() const {
    std::lock_guard lock(mutex_);
    return frames_;
  }
  void hold() {
    std::lock_guard lock(mutex_);
    held_ = true;
  }
  void release() {
    {
      std::lock_guard lock(mutex_);
      held_ = false;
    }
    released_.notify_all();
  }
  // Waits for a frame that shows the step.
  bool shows(int step) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 60s, [&] { return !frames_.empty() && frames_.back() == step; });
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable released_, changed_;
  bool held_ = false;
  std::vector<int> frames_;
};

constexpr auto kForEver = 24h;  // only a frame ends a drawing's wait

// Each drawing waits for the frame that shows it: a terminal is shown every step of an
// animation drawn far faster than the frames come, in order.
TEST(Pace, EveryStepOfADrawingIsShownByAFrame) {
  Glass glass;
  Pace pace([&] { return glass.present(); }, 1ms, kForEver);
  pace.start();
  constexpr int kSteps = 20;
  for (int step = 1; step <= kSteps; ++step) {
    glass.picture = step;
    pace.drawn();
  }
  pace.stop();
  const std::vector<int> frames = glass.frames();
  std::vector<int> steps;
  for (int f : frames)
    if (f && (steps.empty() || steps.back() != f)) steps.push_back(f);
  std::vector<int> expected;
  for (int step = 1; step <= kSteps; ++step) expected.push_back(step);
  EXPECT_EQ(steps, expected);
  EXPECT_EQ(pace.waits(), static_cast<uint64_t>(kSteps));
}

// A terminal that does not keep up holds a drawing back no longer than the longest wait:
// the steps drawn meanwhile are skipped, and the next frame shows the latest.
TEST(Pace, ASlowTerminalSkipsStepsAndNeverHoldsTheDrawingBackForLong) {
  Glass glass;
  glass.hold();
  Pace pace([&] { return glass.present(); }, 1ms, 1ms);
  pace.start();
  for (int step = 1; step <= 5; ++step) {
    glass.picture = step;
    pace.drawn();
  }
  EXPECT_TRUE(glass.frames().empty());  // every step went on without a frame
  glass.release();
  EXPECT_TRUE(glass.shows(5));
  pace.stop();
  // The frame held back read the picture whenever it began; every one after shows the end.
  const std::vector<int> frames = glass.frames();
  for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i], 5) << i;
}

// Where nobody sees the frames, a drawing never waits: no pace, a stopped one, or frames
// that no terminal in front shows.
TEST(Pace, NoWaitWhereNobodySeesTheFrames) {
  Glass glass;
  Pace pace([&] { return glass.present(); }, 1ms, kForEver);
  pace.drawn();  // never started
  pace.start();
  pace.stop();
  pace.drawn();  // stopped
  EXPECT_EQ(pace.waits(), 0u);

  glass.seen = false;
  pace.start();
  glass.picture = 1;
  pace.drawn();  // waits for a frame, which says nobody saw it (unless one said so already)
  const uint64_t first = pace.waits();
  EXPECT_LE(first, 1u);
  for (int step = 2; step <= 5; ++step) {
    glass.picture = step;
    pace.drawn();
  }
  pace.stop();
  EXPECT_EQ(pace.waits(), first);
}

}  // namespace
