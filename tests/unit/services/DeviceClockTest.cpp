/*
 * Checks that ISO date texts convert to ticks and back without loss, and that the system clock
 * follows the time zone of the environment. Ticks count from the start of year 1, with seven
 * decimal places to the second.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <ctime>

#include "platform/services/clock/DeviceClock.h"
#include "platform/services/clock/SystemClock.h"

namespace services {
namespace {

// Half hours are written as 55 * kHour / 10 for 5.5 hours; multiplying first keeps the sum in
// whole numbers.
constexpr std::int64_t kHour = 3600 * ticks::kPerSecond;

TEST(DeviceClockTest, DateTimesReadAndWriteToTheTick) {
    struct Case {
        const char* text;
        std::int64_t local;
        std::int64_t offset;
        const char* written;  // as FormatIsoDateTime writes it back
    } cases[] = {
        {"0001-01-01T00:00:00", 0, 0, "0001-01-01T00:00:00+00:00"},
        {"1970-01-01T00:00:00Z", ticks::kUnixEpoch, 0, "1970-01-01T00:00:00+00:00"},
        {"9999-12-31T23:59:59.9999999", ticks::kMax, 0, "9999-12-31T23:59:59.9999999+00:00"},
        {"2024-02-29 12:30:05.5+05:30", 638448066055000000, 55 * kHour / 10,
         "2024-02-29T12:30:05.5000000+05:30"},
        {"2026-12-25T12:00:00-09:30", 639337968000000000, -95 * kHour / 10,
         "2026-12-25T12:00:00-09:30"},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseIsoDateTime(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->localTicks, c.local) << c.text;
        EXPECT_EQ(parsed->offsetTicks, c.offset) << c.text;
        EXPECT_EQ(FormatIsoDateTime(parsed->localTicks, parsed->offsetTicks), c.written);
    }
    // 2026 is no leap year, hour 24 and year 0 do not exist, and an eighth decimal is finer than a
    // tick.
    for (const char* bad : {"", "2026-12-25", "2026-02-29T00:00:00", "2026-12-25T24:00:00",
                            "0000-01-01T00:00:00", "2026-12-25T12:00:00.", "2026-12-25T12:00:00+1",
                            "2026-12-25T12:00:00.12345678", "2026-12-25T12:00:00Zjunk"}) {
        EXPECT_FALSE(ParseIsoDateTime(bad)) << bad;
    }
}

TEST(DeviceClockTest, TheComputersClockKeepsItsZone) {
    const char* old = getenv("TZ");
    // Copied before setenv, which may invalidate the pointer.
    const std::string saved = old ? old : "";
    // POSIX zone strings count westward, so -05:30 here means 5.5 hours ahead of UTC.
    setenv("TZ", "XST-05:30", 1);
    tzset();
    const SystemClock clock;
    const std::int64_t now = clock.UtcNow();
    EXPECT_EQ(clock.UtcOffsetAt(now), 55 * kHour / 10);
    EXPECT_EQ(clock.ToLocal(now) - now, 55 * kHour / 10);
    const std::int64_t unix = (now - ticks::kUnixEpoch) / ticks::kPerSecond;
    // Two seconds of slack allow for the time between the two readings.
    EXPECT_NEAR(static_cast<double>(unix), static_cast<double>(std::time(nullptr)), 2);
    if (old) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    // The C library holds on to the zone until tzset, so later tests would otherwise run in this
    // one.
    tzset();
}

}  // namespace
}  // namespace services
