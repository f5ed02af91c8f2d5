/*
 * Checks when routines started on a component run, resume and stop. Routines write to the log
 * through Note, which stamps each entry with the frame number, and At builds the entry due a given
 * number of frames from now. Comparing the two therefore checks order and timing together. At
 * reads the current frame count, so an expectation is built before Frames moves on, or with a
 * negative offset afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Routine.h"
#include "unit/engine/EngineFixture.h"

namespace engine {
namespace {

using fixtures::CallLog;
using fixtures::EngineTest;

void Note(CallLog* log, const std::string& what) {
    log->push_back(what + "@" + std::to_string(Time::frameCount()));
}

Routine MarkAroundAWait(CallLog* log) {
    Note(log, "before");
    co_await NextFrame{};
    Note(log, "after");
}

// Waits before each note, so the first entry comes one frame after the start. The name is taken by
// value because the routine outlives the call: a reference to a temporary string would dangle
// after the first wait.
Routine EveryFrame(CallLog* log, std::string name, int times) {
    for (int i = 0; i < times; ++i) {
        co_await NextFrame{};
        Note(log, name);
    }
}

Routine AfterGameSeconds(CallLog* log, float seconds) {
    co_await WaitForSeconds{seconds};
    Note(log, "game");
}

Routine AfterRealSeconds(CallLog* log, float seconds) {
    co_await WaitForSecondsRealtime{seconds};
    Note(log, "real");
}

class Host : public Component {
  public:
    explicit Host(CallLog* log) : log_(log) {}
    void Tick() { Note(log_, "tick"); }

  private:
    CallLog* log_;
};

class RoutineTest : public EngineTest {
  protected:
    // These initialisers run once the EngineTest base is built, in the order written, so owner
    // must stay above host.
    GameObject* owner = GameObject::Create("owner");
    Host* host = owner->AddComponent<Host>(&log);

    void SetUp() override { Frames(1); }

    static std::string At(const std::string& what, long framesFromNow) {
        return what + "@" + std::to_string(Time::frameCount() + framesFromNow);
    }
};

TEST_F(RoutineTest, BodyRunsAtOnceUpToItsFirstWait) {
    // Started on frame 5, say, this is before@5 and after@6. It has to be built before Frames
    // runs, since At counts from the current frame.
    const CallLog expected{At("before", 0), At("after", 1)};
    host->StartCoroutine(MarkAroundAWait(&log));
    EXPECT_EQ(log, CallLog{expected[0]});
    Frames(3);
    EXPECT_EQ(log, expected);
}

TEST_F(RoutineTest, NextFrameResumesExactlyOneFrameLater) {
    const CallLog expected{At("n", 1), At("n", 2), At("n", 3)};
    host->StartCoroutine(EveryFrame(&log, "n", 3));
    Frames(10);
    EXPECT_EQ(log, expected);
}

TEST_F(RoutineTest, GameTimeWaitsHoldUnderTimeScaleZeroWhileRealTimeWaitsRun) {
    Time::SetTimeScale(0);
    // A second lasts 60 frames here. The real-time wait ends on time, while the game-time wait
    // gains nothing during all 300 frames.
    const std::string real = At("real", 60);
    host->StartCoroutine(AfterGameSeconds(&log, 1));
    host->StartCoroutine(AfterRealSeconds(&log, 1));
    Frames(300);
    EXPECT_EQ(log, CallLog{real});

    Time::SetTimeScale(1);
    // The held frames do not count towards the wait, so its full 60 frames are still to come.
    const std::string game = At("game", 60);
    Frames(60);
    EXPECT_EQ(log, (CallLog{real, game}));
}

TEST_F(RoutineTest, DeactivationStopsTheRoutineWhileATimedCallOnTheSameComponentStillFires) {
    host->StartCoroutine(EveryFrame(&log, "n", 1000));
    // Half a second is 30 frames, so the call falls due 28 frames after the object is switched
    // off.
    host->Invoke(&Host::Tick, 0.5f);
    const std::string tick = At("tick", 30);
    Frames(2);
    owner->SetActive(false);
    // Drops the notes of the two frames before the switch-off, so that what remains was logged
    // while inactive.
    log.clear();
    Frames(60);
    EXPECT_EQ(log, CallLog{tick});

    owner->SetActive(true);
    log.clear();
    Frames(5);
    EXPECT_TRUE(log.empty()) << "a stopped routine stays stopped";
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutines) {
    host->StartCoroutine(EveryFrame(&log, "n", 1000));
    // This wait would end well within the 60 frames below, so a surviving routine would show in
    // the log.
    host->StartCoroutine(AfterRealSeconds(&log, 0.5f));
    GameObject::Destroy(owner);
    Frames(1);
    // The owner lives until the end of the frame that destroys it, so whatever was logged up to
    // then is dropped.
    log.clear();
    Frames(60);
    EXPECT_TRUE(log.empty());
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectRunsNothing) {
    owner->SetActive(false);
    // An id of 0 means that nothing was started. Even the part before the first wait is skipped,
    // so "before" is not logged.
    EXPECT_EQ(host->StartCoroutine(MarkAroundAWait(&log)), 0u);
    Frames(3);
    EXPECT_TRUE(log.empty());
}

TEST_F(RoutineTest, StopCoroutineStopsOneAndStopAllCoroutinesStopsEvery) {
    const RoutineId first = host->StartCoroutine(EveryFrame(&log, "first", 1000));
    const RoutineId second = host->StartCoroutine(EveryFrame(&log, "second", 1000));
    host->StopCoroutine(first);
    EXPECT_FALSE(world.scheduler().IsRunning(first));
    EXPECT_TRUE(world.scheduler().IsRunning(second));
    const CallLog expected{At("second", 1), At("second", 2)};
    Frames(2);
    EXPECT_EQ(log, expected);

    host->StopAllCoroutines();
    Frames(3);
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(world.scheduler().IsRunning(second));
}

// Starts many routines on another host (so the scheduler's list grows while it resumes this
// one), then switches its own object off and goes on to its next wait.
Routine SpawnThenSwitchOff(CallLog* log, Host* other, GameObject* self) {
    co_await NextFrame{};
    for (int i = 0; i < 32; ++i) other->StartCoroutine(EveryFrame(log, "spawned", 1));
    self->SetActive(false);
    Note(log, "switched-off");
    co_await NextFrame{};
    Note(log, "resumed-after-switch-off");
}

// Unlike the routine above, this one switches its object off before any wait, while StartCoroutine
// is still running its body.
Routine SwitchOffAtOnce(CallLog* log, GameObject* self) {
    self->SetActive(false);
    Note(log, "switched-off");
    co_await NextFrame{};
    Note(log, "resumed-after-switch-off");
}

TEST_F(RoutineTest, ARoutineMaySwitchOffItsOwnObjectAndStartOthers) {
    Host* other = GameObject::Create("other")->AddComponent<Host>(&log);
    host->StartCoroutine(SpawnThenSwitchOff(&log, other, owner));
    Frames(5);
    // Five frames on, -4 is the first of them, where the routine resumed, and its 32 new routines
    // each note one frame later, at -3. With 1 + 32 = 33 entries in all, there is no room for
    // "resumed-after-switch-off".
    EXPECT_EQ(Count(At("switched-off", -4)), 1);
    EXPECT_EQ(Count(At("spawned", -3)), 32);
    EXPECT_EQ(log.size(), 33u);

    owner->SetActive(true);
    log.clear();
    host->StartCoroutine(SwitchOffAtOnce(&log, owner));
    Frames(3);
    // The body ran inside StartCoroutine, on the frame before the three that followed, hence -3.
    EXPECT_EQ(log, CallLog{At("switched-off", -3)});
}

}  // namespace
}  // namespace engine
