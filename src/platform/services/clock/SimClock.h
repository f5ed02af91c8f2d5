#pragma once

#include <functional>

#include "platform/services/clock/DeviceClock.h"

namespace services {

// The headless runner's wall clock: it starts at a set local date-time in a zone of fixed
// offset, runs with the world's frames (exact to the tick at any frame rate that divides a
// second's ticks), and can be moved on without running frames.
class SimClock final : public DeviceClock {
  public:
    static constexpr const char* kDefaultStart = "2026-12-25T12:00:00";

    SimClock(IsoDateTime start, std::function<long()> frames, long framesPerSecond);

    std::int64_t UtcNow() const override;
    std::int64_t UtcOffsetAt(std::int64_t) const override { return offset_; }

    // False, leaving the clock alone, when that would pass the year 9999.
    bool Advance(double seconds);

  private:
    std::int64_t startUtc_;
    std::int64_t offset_;
    std::int64_t moved_ = 0;
    std::function<long()> frames_;
    long framesPerSecond_;
};

}  // namespace services
