/*
 * Adds the start instant in UTC, the manual moves and the elapsed frames, counted in ticks.
 */
#include "platform/services/clock/SimClock.h"

#include <cmath>

namespace services {

SimClock::SimClock(IsoDateTime start, std::function<long()> frames, long framesPerSecond)
    : startUtc_(start.localTicks - start.offsetTicks),
      offset_(start.offsetTicks),
      frames_(std::move(frames)),
      framesPerSecond_(framesPerSecond) {}

std::int64_t SimClock::UtcNow() const {
    const long frames = frames_ ? frames_() : 0;
    // Multiplying first keeps whole seconds exact: 60 frames at 60 per second give 10,000,000
    // ticks.
    return startUtc_ + moved_ + frames * ticks::kPerSecond / framesPerSecond_;
}

bool SimClock::Advance(double seconds) {
    const double room = static_cast<double>(ticks::kMax - UtcNow() - offset_);
    // The negated test also refuses NaN.
    if (!(seconds * ticks::kPerSecond < room)) return false;
    moved_ += std::llround(seconds * ticks::kPerSecond);
    return true;
}

}  // namespace services
