#include "platform/services/clock/SimClock.h"

#include <cmath>

namespace services {

SimClock::SimClock(IsoDateTime start, std::function<double()> realTime)
    : startUtc_(start.localTicks - start.offsetTicks),
      offset_(start.offsetTicks),
      realTime_(std::move(realTime)) {}

std::int64_t SimClock::UtcNow() const {
    const double real = realTime_ ? realTime_() : 0.0;
    return startUtc_ + moved_ + std::llround(real * ticks::kPerSecond);
}

bool SimClock::Advance(double seconds) {
    const double room = static_cast<double>(ticks::kMax - UtcNow() - offset_);
    if (!(seconds * ticks::kPerSecond < room)) return false;
    moved_ += std::llround(seconds * ticks::kPerSecond);
    return true;
}

}  // namespace services
