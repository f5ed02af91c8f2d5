/*
 * Runs a TimeMaster in a small world of its own and checks how it saves a date and how many
 * seconds it later reports as passed. The fixture ties a simulated clock to the world's frame
 * count, so time moves only when a test runs frames or advances the clock by hand. Saved dates
 * pass through the in-memory store as decimal text, which lets the tests both inspect what
 * SaveDate wrote and plant broken values for CheckDate to find. Log lines are captured from stderr
 * to tell one kind of unreadable date from another.
 */
#include "frontend/TimeMaster.h"

#include <gtest/gtest.h>

#include <memory>

#include "frontend/SavedDate.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/services/Services.h"
#include "platform/services/analytics/Analytics.h"
#include "platform/services/clock/SimClock.h"
#include "platform/services/store/MemoryStore.h"

namespace game {
namespace {

using services::ParseIsoDateTime;
using services::SimClock;
namespace ticks = services::ticks;

// A zone that is not UTC, so that a date read back as UTC instead of local time shows.
constexpr const char* kStart = "2026-12-25T12:00:00.1234567+05:30";

// A TimeMaster in a running world, on a sandbox clock that moves with the frames.
class TimeMasterTest : public ::testing::Test {
  protected:
    // The world comes first because creating the TimeMaster object needs one, and store and clock
    // are installed before that component exists. The closing frame lets the component run once
    // before the test body uses it.
    void SetUp() override {
        world = std::make_unique<engine::World>();
        analytics = std::make_unique<services::Analytics>(nullptr);
        services::Services::Install(&store, analytics.get());
        // The clock asks the world for its frame number through this lambda, so it may be read
        // only while the world exists.
        clock = std::make_unique<SimClock>(
            *ParseIsoDateTime(kStart), [this] { return world->time().frame; },
            engine::TimeState::kFrameRate);
        services::Services::InstallDevice(clock.get(), nullptr);
        engine::GameObject::Create("TimeMaster")->AddComponent<TimeMaster>();
        world->Frame();
    }
    void TearDown() override {
        // The world goes first, while the services are still installed, so anything its objects do
        // on destruction still finds them. From here on the clock must not be asked for the time,
        // since its lambda reads through the emptied pointer.
        world.reset();
        services::Services::Install(nullptr, nullptr);
        services::Services::InstallDevice(nullptr, nullptr);
    }
    void Seconds(int s) {
        for (int i = 0; i < s * engine::TimeState::kFrameRate; ++i) world->Frame();
    }
    // What CheckDate answers when it has nothing to measure from: from the first tick of year 1.
    float FromYearOne() const {
        // The division is done in double and narrowed once at the end. Near 6.39e10 neighbouring
        // floats lie 4096 seconds apart, so the exact comparisons in the tests rely on the same
        // rounding, not on precision to the second.
        return static_cast<float>(static_cast<double>(clock->LocalNow() - 1) / ticks::kPerSecond);
    }

    services::MemoryStore store;
    std::unique_ptr<services::Analytics> analytics;
    std::unique_ptr<SimClock> clock;
    std::unique_ptr<engine::World> world;
};

TEST_F(TimeMasterTest, WithNoSavedDateItMeasuresFromYearOne) {
    ASSERT_TRUE(TimeMaster::instance);
    EXPECT_EQ(TimeMaster::instance->saveLocation, "LastSavedDate1");
    const float seconds = TimeMaster::instance->CheckDate();
    EXPECT_NEAR(seconds, 6.39e10, 0.01e10);
    EXPECT_EQ(seconds, FromYearOne());
    // No frame has run since CheckDate, so the clock still gives the very tick that was stored.
    EXPECT_EQ(TimeMaster::instance->currentDate, clock->LocalNow());
}

TEST_F(TimeMasterTest, TenSecondsAfterSavingItAnswersTen) {
    TimeMaster::instance->SaveDate();
    Seconds(10);
    EXPECT_FLOAT_EQ(TimeMaster::instance->CheckDate(), 10.0f);
    // Moves the clock without running frames. The answer of 3610, not 3600, shows that the
    // CheckDate before it left the saved date in place: 10 seconds of frames plus 3600.
    clock->Advance(3600);
    EXPECT_FLOAT_EQ(TimeMaster::instance->CheckDate(), 3610.0f);
}

TEST_F(TimeMasterTest, SavedAsUtcWithTheLocalKind) {
    TimeMaster::instance->SaveDate();
    // No frame runs between saving and this read, so both see the same tick.
    const std::int64_t utc = clock->UtcNow();
    const auto text = store.GetString("LastSavedDate1");
    // Kind 2 sets the top bit, so the stored decimal is a negative number. Parsing it as signed
    // and casting to unsigned gives the bit pattern back: the kind in the upper two bits, the
    // ticks in the lower 62.
    const std::uint64_t bits = static_cast<std::uint64_t>(std::stoll(text));
    EXPECT_EQ(bits >> 62, 2u);
    EXPECT_EQ(static_cast<std::int64_t>(bits & ((std::uint64_t{1} << 62) - 1)), utc);
}

// A date saved by one run is read to the tick by the next, even in another time zone.
TEST_F(TimeMasterTest, ADateSavedByOneRunIsReadToTheTickByTheNext) {
    // Both ends of the range are tried. The last value stays five hours short of the maximum, so
    // the zone two hours east still fits inside it.
    for (const std::int64_t utc : {std::int64_t{0}, std::int64_t{1}, clock->UtcNow(),
                                   ticks::kMax - 5 * 3600 * ticks::kPerSecond}) {
        const std::string text = SavedDate::Encode(utc);
        for (const char* zone : {"2000-01-01T00:00:00+02:00", "2000-01-01T00:00:00-09:30"}) {
            // The expected value takes only the zone offset from this clock; its own date in 2000
            // plays no part.
            const SimClock later(*ParseIsoDateTime(zone), nullptr, 60);
            std::string problem, note;
            const auto local = SavedDate::Decode(text, later, problem, note);
            const std::int64_t expected = utc + later.UtcOffsetAt(utc);
            // Tick 0 or 1 read nine and a half hours west of UTC would fall before year 1, so
            // Decode has to refuse it.
            if (expected < 0 || expected > ticks::kMax) {
                EXPECT_FALSE(local) << text;
                continue;
            }
            ASSERT_TRUE(local) << text << ": " << problem;
            EXPECT_EQ(*local, expected) << text;
            EXPECT_EQ(note, "");
        }
    }
}

TEST_F(TimeMasterTest, UnreadableDatesMeasureFromYearOneAndAreLeftAsTheyAre) {
    // Each value is built as kind in the top two bits and ticks below, then cast to signed because
    // that is the form in which dates are stored.
    const std::int64_t kindThree = static_cast<std::int64_t>(std::uint64_t{3} << 62);
    const std::int64_t tooLate =
        static_cast<std::int64_t>((std::uint64_t{2} << 62) | (ticks::kMax + 1));
    // The last tick of 9999 in UTC is already the year 10000 five and a half hours east.
    const std::int64_t lastTick = static_cast<std::int64_t>((std::uint64_t{2} << 62) | ticks::kMax);
    struct Case {
        std::string text;
        std::string log;
    } cases[] = {
        {"", "\"\" is not a whole number"},
        {"yesterday", "is not a whole number"},
        {"638712345678901234 ", "is not a whole number"},
        {"99999999999999999999", "is beyond a 64-bit number"},
        {std::to_string(kindThree), "has no known kind of time (3)"},
        {std::to_string(tooLate), "lies after the year 9999"},
        {std::to_string(lastTick), "lies outside the years 1 to 9999 in local time"},
    };
    for (const Case& c : cases) {
        store.SetString("LastSavedDate1", c.text);
        // An unrelated key, checked after each case to show that a bad date does not disturb the
        // rest of the store.
        store.SetInt("totalCoins", 77);
        // Captured anew for each case, so a message from an earlier one cannot satisfy the search.
        testing::internal::CaptureStderr();
        const float seconds = TimeMaster::instance->CheckDate();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(seconds, FromYearOne()) << c.text;
        EXPECT_NE(log.find(c.log), std::string::npos) << c.text << " logged: " << log;
        EXPECT_NE(log.find("measuring from year 1"), std::string::npos) << log;
        EXPECT_EQ(store.GetString("LastSavedDate1"), c.text);
        EXPECT_EQ(store.GetInt("totalCoins"), 77);
    }
    // The same key now holds an integer, which takes a different path from text that does not
    // parse.
    store.SetInt("LastSavedDate1", 5);
    testing::internal::CaptureStderr();
    EXPECT_EQ(TimeMaster::instance->CheckDate(), FromYearOne());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("holds a number, not a text"),
              std::string::npos);
}

// Dates of the other two kinds are dates all the same; the log tells how they were read.
TEST_F(TimeMasterTest, UtcAndUnspecifiedDatesAreReadWithANote) {
    const std::int64_t utc = clock->UtcNow();
    const std::int64_t local = clock->LocalNow();
    struct Case {
        std::uint64_t bits;
        const char* log;
    } cases[] = {
        {(std::uint64_t{1} << 62) | static_cast<std::uint64_t>(utc), "is UTC; read as such"},
        {static_cast<std::uint64_t>(local), "is of no kind; read as local time"},
    };
    for (const Case& c : cases) {
        store.SetString("LastSavedDate1", std::to_string(static_cast<std::int64_t>(c.bits)));
        testing::internal::CaptureStderr();
        // The clock stands still, so a correct reading gives exactly zero. Mixing up UTC and local
        // time would be off by the zone's five and a half hours, 19800 seconds.
        EXPECT_EQ(TimeMaster::instance->CheckDate(), 0.0f) << c.log;
        EXPECT_NE(testing::internal::GetCapturedStderr().find(c.log), std::string::npos);
    }
}

}  // namespace
}  // namespace game
