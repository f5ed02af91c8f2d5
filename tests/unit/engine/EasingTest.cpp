/*
 * Checks the shape of the easing curves, the spelling of their names, and the decaying swing that
 * PunchValue returns. Some tests walk AllEases(), so a curve added to that list is covered without
 * a new test; others sample chosen curves on one grid of 201 points from 0 to 1. Lowest, Highest
 * and SignChanges boil a sampled curve down to one number that a test can compare. No world or
 * other state is set up, as each check passes plain values in and looks at the result.
 */
#include "platform/engine/Easing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>

namespace engine {
namespace {

// One formula in its three variants, kept together so that the symmetry test can check out against
// in, and inOut against itself.
struct Family {
    Ease in;
    Ease out;
    Ease inOut;
};

// Linear and Spring have no such triple, so they are absent here and the symmetry test does not
// reach them.
constexpr Family kFamilies[] = {
    {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
    {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
    {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
    {Ease::InSine, Ease::OutSine, Ease::InOutSine},
    {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
    {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
    {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
    {Ease::InBack, Ease::OutBack, Ease::InOutBack},
    {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
};

constexpr int kSamples = 200;

// Pass i from 0 to kSamples inclusive to reach both ends; 200 / 200 gives exactly 1. The cast must
// come before the division, since dividing two ints would give 0 for every i from 0 to 199.
float SampleTime(int i) {
    return static_cast<float>(i) / kSamples;
}

TEST(Easing, EveryCurveRunsFromZeroToOneWithoutJumpsAtTheEnds) {
    for (Ease ease : AllEases()) {
        SCOPED_TRACE(std::string(EaseName(ease)));
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f);
        // The formulas themselves must approach the end points, not just the clamp.
        EXPECT_NEAR(EaseValue(ease, 1e-5f), 0.0f, 0.01f);
        // The tolerance is much wider than the step of 1e-5 because a circular curve is vertical
        // at one end: 1 - sqrt(1 - t * t) is still only about 0.9955 here.
        EXPECT_NEAR(EaseValue(ease, 1.0f - 1e-5f), 1.0f, 0.01f);
    }
}

TEST(Easing, OutOfRangeTimeIsClamped) {
    for (Ease ease : AllEases()) {
        SCOPED_TRACE(std::string(EaseName(ease)));
        EXPECT_EQ(EaseValue(ease, -3.0f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 7.0f), 1.0f);
        // NaN compares false with everything, so a clamp that only asks t < 0 and t > 1 would let
        // it through. The rule is that it counts as time 0.
        EXPECT_EQ(EaseValue(ease, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    }
}

TEST(Easing, KnownMidValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Worked from the usual formulas, e.g. InOutCubic at 0.75 is 1 - (2 * 0.25)^3 / 2 = 0.9375,
    // and InBounce at 0.5 is 1 - 0.765625 = 0.234375. The Back and Elastic values outside 0..1 are
    // intended.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},     {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},    {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutCubic, 0.75f, 0.9375f},  {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},   {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},     {Ease::InCirc, 0.5f, 0.1339746f},
        {Ease::OutCirc, 0.5f, 0.8660254f},   {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},   {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},   {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InElastic, 0.5f, -0.015625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(Easing, OutCurveMirrorsInCurveAndInOutIsPointSymmetric) {
    for (const Family& family : kFamilies) {
        SCOPED_TRACE(std::string(EaseName(family.in)));
        // The symmetry check below also pins the middle, but with a wider tolerance than this one.
        EXPECT_NEAR(EaseValue(family.inOut, 0.5f), 0.5f, 1e-5f);
        for (int i = 0; i <= kSamples; ++i) {
            const float t = SampleTime(i);
            // Out is In turned by half a circle: OutQuad at 0.5 is 1 - 0.25 = 0.75.
            EXPECT_NEAR(EaseValue(family.out, t), 1.0f - EaseValue(family.in, 1.0f - t), 1e-4f)
                << "t=" << t;
            // InOut is its own mirror image about (0.5, 0.5): InOutQuad gives 0.125 at 0.25, so it
            // must give 0.875 at 0.75.
            EXPECT_NEAR(EaseValue(family.inOut, t), 1.0f - EaseValue(family.inOut, 1.0f - t), 1e-4f)
                << "t=" << t;
        }
    }
}

TEST(Easing, PlainCurvesStayInRangeAndNeverGoBack) {
    // Back, Elastic, Bounce and Spring are left out because they turn back on their way, and some
    // of them leave 0..1.
    const Ease plain[] = {Ease::Linear, Ease::InQuad,    Ease::OutQuart, Ease::InOutQuint,
                          Ease::InSine, Ease::InOutSine, Ease::OutExpo,  Ease::InOutExpo,
                          Ease::InCirc, Ease::InOutCirc, Ease::OutCubic, Ease::InOutCubic};
    for (Ease ease : plain) {
        SCOPED_TRACE(std::string(EaseName(ease)));
        // Starting at 0 makes the first comparison a check for negative values too. Equal
        // neighbours pass, so flat stretches are allowed.
        float previous = 0.0f;
        for (int i = 1; i <= kSamples; ++i) {
            const float value = EaseValue(ease, SampleTime(i));
            EXPECT_GE(value, previous) << "t=" << SampleTime(i);
            EXPECT_LE(value, 1.0f);
            previous = value;
        }
    }
}

// Starts from 0, so the result is never positive: 0 means that no sample went below the range, not
// that the curve touched 0.
float Lowest(Ease ease) {
    float lowest = 0.0f;
    for (int i = 0; i <= kSamples; ++i) lowest = std::min(lowest, EaseValue(ease, SampleTime(i)));
    return lowest;
}

// The counterpart of Lowest: it starts from 1, so 1 means that no sample rose above the range.
float Highest(Ease ease) {
    float highest = 1.0f;
    for (int i = 0; i <= kSamples; ++i) highest = std::max(highest, EaseValue(ease, SampleTime(i)));
    return highest;
}

TEST(Easing, OvershootingCurvesLeaveTheRangeOnTheExpectedSide) {
    EXPECT_LT(Lowest(Ease::InBack), -0.05f);
    EXPECT_GT(Highest(Ease::OutBack), 1.05f);
    EXPECT_LT(Lowest(Ease::InOutBack), -0.05f);
    EXPECT_GT(Highest(Ease::InOutBack), 1.05f);
    EXPECT_LT(Lowest(Ease::InElastic), -0.05f);
    EXPECT_GT(Highest(Ease::OutElastic), 1.05f);
    // A bounce turns back without leaving the range, so both extremes must stay at their starting
    // values.
    EXPECT_NEAR(Lowest(Ease::OutBounce), 0.0f, 1e-6f);
    EXPECT_NEAR(Highest(Ease::OutBounce), 1.0f, 1e-6f);
}

TEST(Easing, SpringOvershootsThenSettles) {
    EXPECT_GT(Highest(Ease::Spring), 1.1f);
    EXPECT_EQ(Lowest(Ease::Spring), 0.0f);
    // From i = 180, the last tenth of the time, the spring must already be within 0.01 of its
    // target.
    for (int i = kSamples * 9 / 10; i <= kSamples; ++i) {
        EXPECT_NEAR(EaseValue(Ease::Spring, SampleTime(i)), 1.0f, 0.01f) << SampleTime(i);
    }
}

TEST(Easing, EveryCurveHasAUniqueNameThatRoundTrips) {
    std::set<std::string> names;
    for (Ease ease : AllEases()) {
        const std::string_view name = EaseName(ease);
        // insert() reports false in second when the name is already in the set, which is how a
        // duplicate shows up.
        EXPECT_TRUE(names.insert(std::string(name)).second) << name;
        EXPECT_EQ(EaseFromName(name), ease) << name;
    }
    // Ties the list to the enum: this holds while Spring is the last enumerator and the values
    // count up from 0 without gaps. A curve added after Spring needs this line changed.
    EXPECT_EQ(AllEases().size(), static_cast<std::size_t>(Ease::Spring) + 1);
}

TEST(Easing, NamesFollowTheContentSpelling) {
    EXPECT_EQ(EaseFromName("linear"), Ease::Linear);
    EXPECT_EQ(EaseFromName("spring"), Ease::Spring);
    EXPECT_EQ(EaseFromName("easeInQuint"), Ease::InQuint);
    EXPECT_EQ(EaseFromName("easeOutBack"), Ease::OutBack);
    EXPECT_EQ(EaseFromName("easeInOutElastic"), Ease::InOutElastic);
    // Matching is exact: wrong case, a missing prefix or a trailing space gives nullopt rather
    // than a near match.
    for (std::string_view bad : {"", "EaseInQuad", "easeinquad", "InQuad", "easeInQuad ", "ease"}) {
        EXPECT_EQ(EaseFromName(bad), std::nullopt) << '"' << bad << '"';
    }
}

// Counts how often the punch crosses from one side of rest to the other, over t = 0.001 to 0.999.
int SignChanges(int vibrato, float elasticity) {
    int changes = 0;
    float previous = 0.0f;
    for (int i = 1; i < 1000; ++i) {
        const float value = PunchValue(i / 1000.0f, vibrato, elasticity);
        // Samples of exactly 0 are skipped and leave previous alone, so a crossing that lands on 0
        // counts once, and touching 0 without crossing does not count.
        if (value != 0.0f) {
            if (previous != 0.0f && (value < 0.0f) != (previous < 0.0f)) ++changes;
            previous = value;
        }
    }
    return changes;
}

TEST(Punch, StartsAndEndsAtRestForAnySettings) {
    for (int vibrato : {1, 3, 10}) {
        for (float elasticity : {0.0f, 0.5f, 1.0f}) {
            EXPECT_EQ(PunchValue(0.0f, vibrato, elasticity), 0.0f);
            EXPECT_EQ(PunchValue(1.0f, vibrato, elasticity), 0.0f);
            EXPECT_NEAR(PunchValue(0.999f, vibrato, elasticity), 0.0f, 0.01f);
        }
    }
}

TEST(Punch, VibratoCountsFullSwingsAndTheyDecay) {
    EXPECT_EQ(SignChanges(1, 1.0f), 1);
    // Four full swings are eight half swings, forward and back in turn, with seven crossings
    // between them: 2 * 4 - 1.
    EXPECT_EQ(SignChanges(4, 1.0f), 7);
    // The first swing is the largest: a punch hits hardest at once.
    const float first = PunchValue(1.0f / 16.0f, 4, 1.0f);
    // With four swings each lasts 1/4, so a forward peak lies 1/16 into it. 13/16 is 3/4 + 1/16,
    // the forward peak of the last swing.
    const float last = PunchValue(1.0f - 3.0f / 16.0f, 4, 1.0f);
    EXPECT_GT(first, 0.8f);
    EXPECT_GT(first, last);
    EXPECT_GT(last, 0.0f);
}

TEST(Punch, ElasticityScalesOnlyTheBackSwing) {
    // With three swings, a quarter of the first one is its forward peak and three quarters its
    // back peak.
    const float forward = PunchValue(0.25f / 3.0f, 3, 1.0f);
    const float back = PunchValue(0.75f / 3.0f, 3, 1.0f);
    EXPECT_LT(back, 0.0f);
    EXPECT_NEAR(PunchValue(0.25f / 3.0f, 3, 0.5f), forward, 1e-6f);
    EXPECT_NEAR(PunchValue(0.75f / 3.0f, 3, 0.5f), back / 2.0f, 1e-6f);
    // Elasticity 0 flattens the back swings entirely, so nothing may fall below rest.
    for (int i = 0; i <= 1000; ++i) EXPECT_GE(PunchValue(i / 1000.0f, 5, 0.0f), 0.0f);
}

TEST(Punch, NonsenseSettingsAreClampedNotAmplified) {
    // A vibrato below 1 acts as 1, which has a single crossing.
    EXPECT_EQ(SignChanges(0, 1.0f), 1);
    EXPECT_EQ(SignChanges(-5, 1.0f), 1);
    for (int i = 0; i <= 1000; ++i) {
        const float t = i / 1000.0f;
        EXPECT_EQ(PunchValue(t, 2, 9.0f), PunchValue(t, 2, 1.0f));
        EXPECT_EQ(PunchValue(t, 2, -9.0f), PunchValue(t, 2, 0.0f));
        // NaN elasticity counts as 0. Had it leaked into the result, the comparison would fail, as
        // NaN is not equal even to itself.
        EXPECT_EQ(PunchValue(t, 2, std::numeric_limits<float>::quiet_NaN()),
                  PunchValue(t, 2, 0.0f));
    }
    EXPECT_EQ(PunchValue(std::numeric_limits<float>::quiet_NaN(), 2, 1.0f), 0.0f);
}

}  // namespace
}  // namespace engine
