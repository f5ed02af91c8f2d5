#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace services {

// Date-times are counted in ticks of 100 nanoseconds since 00:00 of 1 January of year 1
// (proleptic Gregorian calendar), the unit the saved dates use.
namespace ticks {
inline constexpr std::int64_t kPerSecond = 10'000'000;
inline constexpr std::int64_t kUnixEpoch = 621'355'968'000'000'000;  // 1970-01-01 00:00
inline constexpr std::int64_t kMax = 3'155'378'975'999'999'999;      // 9999-12-31 23:59:59.9999999
}  // namespace ticks

// The device's wall clock and its time zone. Game code reads the date only through this; the
// game's own clocks (frames, game time) know nothing of it.
class DeviceClock {
  public:
    virtual ~DeviceClock() = default;

    // The current instant, in UTC ticks.
    virtual std::int64_t UtcNow() const = 0;
    // Local time minus UTC at the given UTC instant, in ticks.
    virtual std::int64_t UtcOffsetAt(std::int64_t utcTicks) const = 0;

    std::int64_t ToLocal(std::int64_t utcTicks) const { return utcTicks + UtcOffsetAt(utcTicks); }
    std::int64_t LocalNow() const { return ToLocal(UtcNow()); }
};

// "YYYY-MM-DDTHH:MM:SS", optionally with a fraction of up to seven digits and a zone ("Z" or
// "+HH:MM" / "-HH:MM"; a space may stand for the "T"). Without a zone the offset is 0.
struct IsoDateTime {
    std::int64_t localTicks = 0;
    std::int64_t offsetTicks = 0;
};
std::optional<IsoDateTime> ParseIsoDateTime(const std::string& text);
// "2026-12-25T12:00:00", with ".fffffff" only when the ticks hold a fraction, then the zone
// ("+01:00"), or nothing when the offset is left out.
std::string FormatIsoDateTime(std::int64_t localTicks, std::optional<std::int64_t> offsetTicks);

}  // namespace services
