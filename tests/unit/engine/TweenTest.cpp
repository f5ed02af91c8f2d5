/*
 * Checks that tweens reach the right value on the right frame, at sixty frames to the second, and
 * complete when they should. Tweens starts them and answers a handle that sets delay, loop, ease
 * and callback. The world's list advances them as frames run and drops those that have ended, been
 * cancelled or lost their target. The last fixture pairs a tween written every frame with a twin
 * written when its target is read, and requires the same bits from both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>

#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Graphic.h"
#include "unit/engine/EngineFixture.h"

namespace engine {
namespace {

using fixtures::EngineTest;

class TweenTest : public EngineTest {
  protected:
    GameObject* target = GameObject::Create("target");
    int completions = 0;

    float x() const { return target->transform.localPosition.x; }
    std::function<void()> CountCompletion() {
        // Each callback made here adds to the same counter, so a test that hands out several sees
        // their completions summed.
        return [this] { ++completions; };
    }
};

class TweenDurationTest : public TweenTest, public ::testing::WithParamInterface<float> {};

TEST_P(TweenDurationTest, AMoveReachesItsTargetExactlyAtTheEndOfItsDuration) {
    const float duration = GetParam();
    // Rounded, because a product a hair under a whole number would lose a frame if cut off. 0.1 s
    // gives 6 frames and 2.5 s gives 150.
    const int frames = static_cast<int>(std::lround(duration * 60));
    Tweens::Move(target, {10, 0, 0}, duration).setOnComplete(CountCompletion());
    Frames(frames / 2);
    // Tweens are linear unless told otherwise: for 0.1 s, 3 of 6 frames puts x at 5.
    EXPECT_NEAR(x(), 10.0f * static_cast<float>(frames / 2) / static_cast<float>(frames), 1e-3f);
    // Stops one frame short of the end. For 6 frames that is 3 + 2 = 5, where x is about 8.33.
    Frames(frames - frames / 2 - 1);
    EXPECT_LT(x(), 10.0f);
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(x(), 10.0f);
    EXPECT_EQ(completions, 1);
    Frames(30);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(world.tweens().count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Engine, TweenDurationTest,
                         ::testing::Values(0.1f, 0.5f, 1.0f, 2.5f, 7.0f));

TEST_F(TweenTest, ADelayedTweenStartsFromWhereItsTargetIsWhenItBegins) {
    Tweens::MoveLocal(target, {10, 0, 0}, 1).setDelay(0.5f);
    Frames(15);
    // Written halfway through the 30 frames of delay, so a start read when the tween was made
    // would be 0, not 4.
    target->transform.localPosition.x = 4;
    Frames(15);
    EXPECT_FLOAT_EQ(x(), 4) << "moved during its delay";
    Frames(30);
    // Halfway from 4 to 10. Starting from 0 would give 5 here.
    EXPECT_NEAR(x(), 7, 1e-3f);
    Frames(30);
    EXPECT_FLOAT_EQ(x(), 10);
}

TEST_F(TweenTest, PingPongGoesThereAndBackThenCompletesOnce) {
    // The argument counts halves: 2 is once there and once back, 120 frames in all, with one
    // completion at the very end.
    Tweens::MoveLocal(target, {10, 0, 0}, 1).setLoopPingPong(2).setOnComplete(CountCompletion());
    Frames(60);
    EXPECT_FLOAT_EQ(x(), 10);
    Frames(30);
    EXPECT_NEAR(x(), 5, 1e-3f);
    Frames(30);
    EXPECT_FLOAT_EQ(x(), 0);
    EXPECT_EQ(completions, 1);
    Frames(60);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, AnEndlessLoopStartsOverAndNeverCompletes) {
    Tweens::MoveLocal(target, {10, 0, 0}, 1).setLoop().setOnComplete(CountCompletion());
    Frames(90);
    // At 90 frames the second pass is half done. The 600 that follow are ten more passes, still
    // without a completion.
    EXPECT_NEAR(x(), 5, 1e-3f);
    Frames(600);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, RealTimeTweensRunUnderTimeScaleZeroWhileGameTimeOnesHold) {
    GameObject* menu = GameObject::Create("menu");
    Tweens::MoveLocal(menu, {10, 0, 0}, 1).setIgnoreTimeScale();
    Tweens::MoveLocal(target, {10, 0, 0}, 1);
    // Set after both tweens have begun, so it must act on tweens already running.
    Time::SetTimeScale(0);
    Frames(60);
    EXPECT_FLOAT_EQ(menu->transform.localPosition.x, 10);
    EXPECT_FLOAT_EQ(x(), 0);
    Time::SetTimeScale(1);
    // The game-time tween made no progress while held, so it still needs its full 60 frames.
    Frames(60);
    EXPECT_FLOAT_EQ(x(), 10);
}

TEST_F(TweenTest, ATweenDiesWithItsTarget) {
    GameObject* child = GameObject::Create("child", target);
    Tweens::MoveLocal(target, {10, 0, 0}, 1).setOnComplete(CountCompletion());
    Tweens::Scale(child, Vec3(2), 1).setOnComplete(CountCompletion());
    Frames(30);
    // Destroying the target takes its child along, so the child's tween must end too, though it
    // was not named here. Both were half done, so a completion would mean that one ran on.
    GameObject::Destroy(target);
    Frames(60);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(world.tweens().count(), 0u);
}

TEST_F(TweenTest, AnOnCompleteMayStartTheNextTween) {
    // Enough chained tweens that the list of running ones grows while it is being advanced.
    for (int i = 0; i < 16; ++i) Tweens::Scale(GameObject::Create("filler"), Vec3(2), 5);
    GameObject* other = GameObject::Create("other");
    bool seenTweening = false;
    // The first half second ends on frame 30, and the move begun in this callback ends within the
    // other 30, with y at 5. Only that second move counts a completion.
    Tweens::MoveLocal(target, {10, 0, 0}, 0.5f).setOnComplete([this, other, &seenTweening] {
        for (int i = 0; i < 16; ++i) Tweens::Scale(GameObject::Create("more"), Vec3(2), 5);
        Tweens::MoveLocal(target, {10, 5, 0}, 0.5f).setOnComplete(CountCompletion());
        // One begun in the same pass is running at once, and can be stopped at once.
        Tweens::MoveLocal(other, {3, 0, 0}, 0.5f);
        seenTweening = world.tweens().IsTweening(other);
        world.tweens().Cancel(other);
    });
    Frames(60);
    EXPECT_FLOAT_EQ(target->transform.localPosition.y, 5);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(seenTweening);
    // Cancelled in the callback that began it, so it had no chance to move its target.
    EXPECT_FLOAT_EQ(other->transform.localPosition.x, 0);
}

TEST_F(TweenTest, AHandleKeptPastItsTweenChangesNothing) {
    TweenHandle first = Tweens::MoveLocal(target, {10, 0, 0}, 0.1f);
    GameObject* other = GameObject::Create("other");
    TweenHandle second = Tweens::MoveLocal(other, {4, 0, 0}, 1);
    Frames(10);  // the first has ended and left the list; the second has moved up in it
    // Had these calls reached the second tween instead, it would wait and loop without end, and
    // the count below would not fall to 0.
    first.setDelay(5).setLoop().setOnComplete(CountCompletion());
    second.setOnComplete(CountCompletion());
    Frames(60);
    EXPECT_FLOAT_EQ(x(), 10);
    EXPECT_FLOAT_EQ(other->transform.localPosition.x, 4);
    EXPECT_EQ(completions, 1) << "only the live tween took the callback";
    EXPECT_EQ(world.tweens().count(), 0u);
}

TEST_F(TweenTest, AnAlphaTweenFadesAnImage) {
    auto* image = target->AddComponent<Image>();
    Tweens::Alpha(target, 0, 1);
    Frames(30);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(image->color.r, 1) << "an alpha tween leaves the colour alone";
    Frames(30);
    EXPECT_FLOAT_EQ(image->color.a, 0);
}

TEST_F(TweenTest, AFadeFollowsItsTargetsGraphicWhenOneGoesOrComes) {
    auto* first = target->AddComponent<Image>();
    Tweens::Alpha(target, 0, 1);
    Frames(15);
    GameObject::DestroyComponent(first);  // goes at the end of the next frame
    // For one frame both images are on the target, until the first one goes.
    auto* second = target->AddComponent<Image>();
    Frames(1);
    const float left = first->color.a;
    Frames(14);
    EXPECT_FLOAT_EQ(first->color.a, left) << "the graphic that went is left as it was";
    // 15 + 1 + 14 frames is half of the fade. The new graphic takes the fade's current value and
    // does not start one of its own.
    EXPECT_NEAR(second->color.a, 0.5f, 1e-3f) << "the fade goes on with the one now there";
    GameObject::DestroyComponent(second);
    Frames(1);
    const float last = second->color.a;
    // Brings the total to 60 frames, so the fade runs to its end with nothing to write to.
    Frames(29);
    EXPECT_FLOAT_EQ(second->color.a, last) << "with no graphic left the fade writes nowhere";
}

TEST_F(TweenTest, AValueTweenHandsEachStepToItsCallback) {
    // Starts outside the range 100 to 0, so a callback that was never called cannot pass for a
    // finished one.
    float last = -1;
    int steps = 0;
    Tweens::Value(target, 100, 0, 0.5f, [&](float v) {
        last = v;
        ++steps;
    });
    Frames(60);
    EXPECT_FLOAT_EQ(last, 0);
    // Half a second is 30 frames with one call each, and the 30 frames after the end add none.
    EXPECT_EQ(steps, 30);
}

// Tweens left waiting for a read, each beside the same tween written every frame: whenever
// the waiting one's target is read, it is exactly where the other's is.
class WrittenWhenReadTest : public TweenTest {
  protected:
    struct Pair {
        GameObject* eager;
        GameObject* lazy;
        TweenHandle eagerTween;
        TweenHandle lazyTween;
    };
    GameObject* row = GameObject::Create("row");
    std::deque<Pair> pairs;  // kept in place as more come

    // Under a turned parent, with a child, so that the world values go through the chain.
    Pair& Add(float delay, int halves) {
        auto make = [&](const char* name) {
            GameObject* g = GameObject::Create(name, row);
            g->transform.localPosition = Vec3(0.3f, 1.7f, 2.9f);
            GameObject::Create("mesh", g)->transform.localPosition = Vec3(0, 0.25f, 0);
            return g;
        };
        GameObject* eager = make("eager");
        GameObject* lazy = make("lazy");
        auto tween = [&](GameObject* g) {
            // Both twins get the same target, duration, loop and delay, so a difference between
            // them can come only from when they are written. Passing -1 for halves loops without
            // end.
            return Tweens::MoveLocalY(g, 2.2f, 0.5f).setLoopPingPong(halves).setDelay(delay);
        };
        TweenHandle e = tween(eager);
        TweenHandle l = tween(lazy).setWrittenWhenRead();
        return pairs.emplace_back(Pair{eager, lazy, e, l});
    }
    // Reads the world position of the "mesh" child, so a waiting step on its parent must reach the
    // child's answer too.
    static Vec3 Seen(const GameObject* g) { return g->children()[0]->transform.position(); }
    // Reading is what brings a waiting target up to date, so the frames between two calls of this
    // are the wait being tested.
    void ExpectAllSame(const char* when) {
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            EXPECT_TRUE(
                SameBits(pairs[i].lazy->transform.position(), pairs[i].eager->transform.position()))
                << when << ", pair " << i;
            EXPECT_TRUE(SameBits(Seen(pairs[i].lazy), Seen(pairs[i].eager)))
                << when << ", pair " << i;
        }
    }
};

TEST_F(WrittenWhenReadTest, ATargetReadAfterALongWaitIsWhereItWouldHaveBeenMovedTo) {
    row->transform.localRotation = EulerDegrees(Vec3(10, 35, 0));
    row->transform.localPosition = Vec3(4, 0, 700);
    for (int k = 0; k < 5; ++k) Add(static_cast<float>(k + 1) * 0.01f, -1);
    // Five halves of 30 frames and a delay of 18 make 168 frames, past the read at 100 and long
    // before the one at 1141.
    Add(0.3f, 5);  // ends after five halves, between the reads
    Frames(3);
    ExpectAllSame("just begun");
    // Reads the plain field, which leaves the waiting step unwritten, whereas position() would
    // bring it up to date.
    const Vec3 left = pairs[0].lazy->transform.localPosition;
    Frames(97);
    EXPECT_TRUE(SameBits(pairs[0].lazy->transform.localPosition, left))
        << "left where it was while nothing read it";
    ExpectAllSame("after 100 frames");
    // These frames each add 0.3 of a normal step. A target left unread must still come out as if
    // each frame had been added at its own scale.
    Time::SetTimeScale(0.3f);  // a slowed clock, as in a slow-motion zone
    Frames(41);
    Time::SetTimeScale(1);
    Frames(1000);
    ExpectAllSame("after 1141 frames");
    // Six pairs make 12 tweens, and the finite pair has ended.
    EXPECT_EQ(world.tweens().count(), 10u) << "the two that ended are gone";
}

TEST_F(WrittenWhenReadTest, StoppedRetunedOrFollowedItGoesOnAsOneWrittenEveryFrame) {
    Pair& stopped = Add(0.01f, -1);
    Pair& retuned = Add(0.01f, -1);
    Pair& followed = Add(0.01f, -1);
    Pair& dying = Add(0.01f, -1);
    Frames(37);
    // Nothing has read the lazy target for 37 frames, yet once cancelled it must rest exactly
    // where its twin stopped.
    world.tweens().Cancel(stopped.eagerTween.id());
    world.tweens().Cancel(stopped.lazyTween.id());
    // The ease changes mid-run with steps still waiting, and the two must agree afterwards.
    retuned.eagerTween.setEase(Ease::InOutQuad);
    retuned.lazyTween.setEase(Ease::InOutQuad);
    // A second tween on the same target, along x while the first goes on along y. It lasts 24
    // frames, so it has left the list before the count at the end.
    for (GameObject* g : {followed.eager, followed.lazy}) Tweens::MoveLocalX(g, -3, 0.4f);
    GameObject::Destroy(dying.lazy);
    GameObject::Destroy(dying.eager);
    Frames(1);
    // The dying pair was added last, so this drops it before ExpectAllSame could read its
    // destroyed objects. Removing a deque's last element leaves the references to the other pairs
    // valid.
    pairs.pop_back();
    EXPECT_FALSE(world.tweens().IsTweening(stopped.lazy));
    EXPECT_TRUE(world.tweens().IsTweening(retuned.lazy));
    Frames(50);
    ExpectAllSame("50 frames on");
    EXPECT_EQ(world.tweens().count(), 4u) << "the retuned and the followed, each twice";
}

}  // namespace
}  // namespace engine
