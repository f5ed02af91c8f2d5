#include "platform/backend/CatchUp.h"

#include <algorithm>
#include <cmath>

namespace backend {

int CatchUp::UpdatesDue(Clock::time_point now) {
    if (!started_) {
        started_ = true;
        origin_ = now;
        done_ = 1;
        return 1;
    }
    // Half a period either way is jitter of the pacing, not a missed update.
    const double periods = std::chrono::duration<double>(now - origin_).count() /
                           std::chrono::duration<double>(kPeriod).count();
    const long long owed = std::llround(periods) + 1 - done_;
    const long long due = std::clamp<long long>(owed, 1, 1 + kMaxMissed);
    done_ += due;
    // Ahead of the clock (a frame came early) or too far behind: the schedule starts again
    // from this frame.
    if (due != owed) origin_ = now - kPeriod * (done_ - 1);
    return static_cast<int>(due);
}

}  // namespace backend
