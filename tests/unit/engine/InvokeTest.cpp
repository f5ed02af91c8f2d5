/*
 * Checks when timed calls run, what holds them back and what cancels them. Each run logs the
 * method and the frame number, so a call that is one frame early or late shows up as a different
 * string. Expected entries are built with At() before the frames run, because it counts from the
 * current frame. The expected counts rest on a frame lasting 1/60 s of game time at time scale 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "unit/engine/EngineFixture.h"

namespace engine {
namespace {

using fixtures::CallLog;
using fixtures::EngineTest;

// Logs "A@frame" / "B@frame" each time a timed call runs.
class Timer : public Component {
  public:
    explicit Timer(CallLog* log) : log_(log) {}
    void A() { log_->push_back("A@" + std::to_string(Time::frameCount())); }
    void B() { log_->push_back("B@" + std::to_string(Time::frameCount())); }

  private:
    CallLog* log_;
};

class InvokeTest : public EngineTest {
  protected:
    // The base fixture's world already exists when these members are initialised, and owner must
    // stay above timer, which is made from it.
    GameObject* owner = GameObject::Create("owner");
    Timer* timer = owner->AddComponent<Timer>(&log);

    // One frame passes first, so the tests schedule from a running world, between frames.
    void SetUp() override { Frames(1); }

    // "A@n" for a call n frames from now.
    static std::string At(const char* method, long framesFromNow) {
        return std::string(method) + "@" + std::to_string(Time::frameCount() + framesFromNow);
    }
};

struct DueCase {
    float delay;
    float timeScale;
    // delay / (timeScale / 60), at least 1: a delay of 2 s at scale 0.3 takes 2 / 0.005 = 400
    // frames.
    int frames;  // after the frame of the call
};

class InvokeDueTest : public InvokeTest, public ::testing::WithParamInterface<DueCase> {};

TEST_P(InvokeDueTest, FiresOnTheFrameItsGameTimeComesDue) {
    const DueCase c = GetParam();
    Time::SetTimeScale(c.timeScale);
    const std::string expected = At("A", c.frames);
    timer->Invoke(&Timer::A, c.delay);
    // For a zero delay this runs no frames at all, and the call is then due in the very next one.
    Frames(c.frames - 1);
    EXPECT_TRUE(log.empty()) << "fired early";
    Frames(1);
    EXPECT_EQ(log, CallLog{expected});
    // A long tail of frames shows that Invoke fires once and does not repeat.
    Frames(200);
    EXPECT_EQ(log.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Engine, InvokeDueTest,
                         ::testing::Values(DueCase{1.0f, 1.0f, 60}, DueCase{0.5f, 1.0f, 30},
                                           DueCase{0.25f, 1.0f, 15}, DueCase{0.0f, 1.0f, 1},
                                           DueCase{1.0f, 0.5f, 120}, DueCase{2.0f, 0.3f, 400}));

TEST_F(InvokeTest, HoldsWhileTimeIsStoppedAndFiresOnceItRuns) {
    timer->Invoke(&Timer::A, 1.0f);
    Frames(30);
    // Half of the second has passed by now. The 600 stopped frames must not count, which leaves 30
    // to go.
    Time::SetTimeScale(0);
    Frames(600);
    EXPECT_TRUE(log.empty());
    Time::SetTimeScale(1);
    const std::string expected = At("A", 30);
    Frames(30);
    EXPECT_EQ(log, CallLog{expected});
}

TEST_F(InvokeTest, KeepsFiringWhileItsObjectIsInactive) {
    // The first call comes after 0.5 s, or 30 frames, and the next ones every 0.25 s, or 15
    // frames.
    const CallLog expected{At("A", 30), At("A", 45), At("A", 60), At("A", 75), At("A", 90)};
    timer->InvokeRepeating(&Timer::A, 0.5f, 0.25f);
    owner->SetActive(false);
    Frames(90);
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(timer->IsInvoking(&Timer::A));
}

TEST_F(InvokeTest, DiesWithItsComponent) {
    timer->Invoke(&Timer::A, 0.5f);
    timer->InvokeRepeating(&Timer::B, 0.1f, 0.1f);
    // B is first due after 6 frames and A after 30, so both are still pending when the owner goes.
    Frames(1);
    GameObject::Destroy(owner);
    Frames(120);
    EXPECT_TRUE(log.empty());
    // The entries must leave the queue too, not just be passed over when due.
    EXPECT_EQ(world.scheduler().PendingInvokes(), 0u);
}

TEST_F(InvokeTest, ADestroyedComponentSchedulesNothing) {
    // The game still reaches a component of a gone scene through its reference's last values.
    const Ref<Timer> stale(timer);
    GameObject::Destroy(owner);
    // Destroy takes effect at the end of a frame, so the timer is gone only after this one.
    Frames(1);
    stale->Invoke(&Timer::A, 0);
    stale->InvokeRepeating(&Timer::B, 0, 0.1f);
    Frames(30);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(world.scheduler().PendingInvokes(), 0u);
}

struct CancelCase {
    // Becomes the suffix of the test's name, so it must be unique and made of characters that a
    // test name allows.
    const char* name;
    bool cancelAll;
    CallLog fired;  // methods that still run
};

class InvokeCancelTest : public InvokeTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(InvokeCancelTest, CancelsOneMethodOrAll) {
    const CancelCase& c = GetParam();
    timer->Invoke(&Timer::A, 0.5f);
    timer->Invoke(&Timer::B, 0.5f);
    if (c.cancelAll) {
        timer->CancelInvoke();
    } else {
        timer->CancelInvoke(&Timer::A);
    }
    // Checked before a frame runs: cancelling takes effect at once.
    EXPECT_FALSE(timer->IsInvoking(&Timer::A));
    EXPECT_EQ(timer->IsInvoking(&Timer::B), !c.cancelAll);
    CallLog expected;
    for (const std::string& m : c.fired) expected.push_back(At(m.c_str(), 30));
    Frames(60);
    EXPECT_EQ(log, expected);
}

INSTANTIATE_TEST_SUITE_P(Engine, InvokeCancelTest,
                         ::testing::Values(CancelCase{"OneMethod", false, {"B"}},
                                           CancelCase{"AllMethods", true, {}}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace engine
