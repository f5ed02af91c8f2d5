#include "platform/services/clock/SimClock.h"

#include <cmath>

#include "platform/engine/Time.h"

namespace services {

namespace {
constexpr long kFrameRate = engine::TimeState::kFrameRate;
}

SimClock::SimClock(IsoDateTime start, std::function<long()> frames)
    : startUtc_(start.localTicks - start.offsetTicks),
      offset_(start.offsetTicks),
      frames_(std::move(frames)) {}

std::int64_t SimClock::UtcNow() const {
    const long frames = frames_ ? frames_() : 0;
    return startUtc_ + moved_ + frames * ticks::kPerSecond / kFrameRate;
}

bool SimClock::Advance(double seconds) {
    const double room = static_cast<double>(ticks::kMax - UtcNow() - offset_);
    if (!(seconds * ticks::kPerSecond < room)) return false;
    moved_ += std::llround(seconds * ticks::kPerSecond);
    return true;
}

}  // namespace services
