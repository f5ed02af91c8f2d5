#include "platform/backend/CatchUp.h"

#include <gtest/gtest.h>

namespace {

using backend::CatchUp;

// Drives the catch-up with frames that each take `frame` of wall time; answers the updates run.
long long Drive(CatchUp& c, CatchUp::Clock::time_point& now, CatchUp::Clock::duration frame,
                int n) {
    long long updates = 0;
    for (int i = 0; i < n; ++i) {
        updates += c.UpdatesDue(now);
        now += frame;
    }
    return updates;
}

TEST(CatchUp, KeepsTheWallClocksPaceWhateverTheFrameTime) {
    const auto P = CatchUp::kPeriod;
    // Frames of 1 to 5 periods: after the first, each runs as many updates as it took periods.
    for (const int slow : {1, 2, 3, 5}) {
        CatchUp c;
        auto now = CatchUp::Clock::time_point{} + std::chrono::seconds(100);
        const long long updates = Drive(c, now, P * slow, 120);
        EXPECT_EQ(updates, 1 + 119LL * slow) << "frames of " << slow;
    }
}

TEST(CatchUp, JitterOfThePacingRunsOneUpdateAFrame) {
    CatchUp c;
    auto now = CatchUp::Clock::time_point{} + std::chrono::seconds(1);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(c.UpdatesDue(now), 1) << "frame " << i;
        // Alternately a little early and a little late.
        now += CatchUp::kPeriod +
               (i % 2 ? std::chrono::milliseconds(3) : -std::chrono::milliseconds(3));
    }
}

TEST(CatchUp, AStallRunsAFewUpdatesAndThenKeepsTimeAgain) {
    CatchUp c;
    auto now = CatchUp::Clock::time_point{} + std::chrono::seconds(1);
    Drive(c, now, CatchUp::kPeriod, 10);
    now += std::chrono::seconds(2);  // a dragged window
    EXPECT_EQ(c.UpdatesDue(now), 1 + CatchUp::kMaxMissed);
    now += CatchUp::kPeriod;
    EXPECT_EQ(c.UpdatesDue(now), 1);
    // A frame ahead of its time still runs one update, and the pace after it is normal.
    now += CatchUp::kPeriod / 4;
    EXPECT_EQ(c.UpdatesDue(now), 1);
    now += CatchUp::kPeriod;
    EXPECT_EQ(c.UpdatesDue(now), 1);
    now += CatchUp::kPeriod * 3;
    EXPECT_EQ(c.UpdatesDue(now), 3);
}

}  // namespace
