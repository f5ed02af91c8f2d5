#pragma once

#include <chrono>

namespace backend {

// How many game updates a drawn frame owes the wall clock. The game runs 60 updates a second;
// when drawing falls behind (a slow machine, a frame that took long), the missed updates run
// before the next picture without being drawn, a few at most, so the game keeps the wall
// clock's pace instead of slowing down. After a real stall (a dragged window, a debugger) the
// rest is forgotten rather than raced through.
class CatchUp {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kPeriod =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    static constexpr int kMaxMissed = 4;

    // Updates to run now, from 1 to 1 + kMaxMissed.
    int UpdatesDue(Clock::time_point now);

  private:
    bool started_ = false;
    Clock::time_point origin_{};  // when update 0 was due
    long long done_ = 0;
};

}  // namespace backend
