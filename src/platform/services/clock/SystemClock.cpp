/*
 * Reads the system clock and the C library's time zone, both converted to ticks.
 */
#include "platform/services/clock/SystemClock.h"

#include <chrono>
#include <ctime>

namespace services {

std::int64_t SystemClock::UtcNow() const {
    using namespace std::chrono;
    const auto since = system_clock::now().time_since_epoch();
    return ticks::kUnixEpoch +
           duration_cast<duration<std::int64_t, std::ratio<1, 10'000'000>>>(since).count();
}

std::int64_t SystemClock::UtcOffsetAt(std::int64_t utcTicks) const {
    // The offset is looked up for the given instant, not for now, so that daylight saving time
    // follows the date asked about.
    const std::time_t t =
        static_cast<std::time_t>((utcTicks - ticks::kUnixEpoch) / ticks::kPerSecond);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return static_cast<std::int64_t>(local.tm_gmtoff) * ticks::kPerSecond;
}

}  // namespace services
