#include "platform/backend/FramePacer.h"

#include <thread>

namespace backend {

namespace {
// Vsync is judged over every run of this many frames: when more than kEarlyAllowed of them
// come back faster than the display allows (no vblank wait, or a minimised window), it is
// given up for sleeping.
constexpr int kProbeFrames = 60;
constexpr int kEarlyAllowed = 15;
}  // namespace

bool FramePacer::AfterSwap() {
    const Clock::time_point now = Clock::now();
    if (!started_) {
        started_ = true;
        last_ = now;
        deadline_ = now;
        return true;
    }
    bool stillTrusted = true;
    if (vsync_) {
        if (now - last_ < kPeriod * 8 / 10) ++early_;
        if (++checked_ == kProbeFrames) {
            if (early_ > kEarlyAllowed) {
                vsync_ = false;
                stillTrusted = false;
                deadline_ = now;
            }
            checked_ = early_ = 0;
        }
        last_ = now;
        if (vsync_) return true;
    }
    SleepToDeadline(now);
    last_ = Clock::now();
    return stillTrusted;
}

void FramePacer::AfterFrameWithoutSwap() {
    const Clock::time_point now = Clock::now();
    if (!started_) {
        started_ = true;
        last_ = now;
        deadline_ = now;
        return;
    }
    if (vsync_) {
        // As long as a swap would have waited; the vsync check counts only real swaps.
        std::this_thread::sleep_until(last_ + kPeriod);
    } else {
        SleepToDeadline(now);
    }
    last_ = Clock::now();
}

void FramePacer::SleepToDeadline(Clock::time_point now) {
    deadline_ += kPeriod;
    // After a stall, start a fresh schedule instead of rushing frames to catch up.
    if (now > deadline_ + kPeriod) {
        deadline_ = now;
        return;
    }
    if (deadline_ > now) std::this_thread::sleep_until(deadline_);
}

}  // namespace backend
