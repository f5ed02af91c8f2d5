#pragma once

#include <chrono>

namespace backend {

// Holds presented frames to 60 a second. With a trusted vsync the swap itself waits; without
// one (Xvfb, off-screen, a display of another rate) it sleeps to the next deadline of a fixed
// schedule, so the average rate stays exact. It never spins.
class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kPeriod =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));

    explicit FramePacer(bool vsyncTrusted) : vsync_(vsyncTrusted) {}

    // Call right after each swap. Answers false when it finds that the swap does not wait for
    // the display after all; from then on it sleeps instead.
    bool AfterSwap();
    // Call instead of AfterSwap for a frame shown without a swap, or not drawn at all: waits out
    // the frame's time.
    void AfterFrameWithoutSwap();
    bool vsync() const { return vsync_; }

  private:
    void SleepToDeadline(Clock::time_point now);

    bool vsync_;
    bool started_ = false;
    Clock::time_point last_{};
    Clock::time_point deadline_{};
    int checked_ = 0;
    int early_ = 0;
};

}  // namespace backend
