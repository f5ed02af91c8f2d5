/*
 * Turns progress into an eased value, and curve names into enumerators and back. One table of
 * pairs serves the name lookups in both directions and the list of curves. EaseBetween narrows to
 * float what a switch over the curves computes in double, with helpers for the power, bounce and
 * spring shapes. It leaves clamping and exact end points to the inline EaseValue in the header.
 * PunchValue stands apart: it guards its own input and returns an offset that fades to zero.
 */
#include "platform/engine/Easing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {
namespace {

// The size is written out, so a surplus row fails to compile, while a missing one would leave a
// last entry of Linear with an empty name. A curve needs its row here to be found by name and
// listed by AllEases.
constexpr std::array<std::pair<Ease, std::string_view>, 32> kNames{{
    {Ease::Linear, "linear"},
    {Ease::InQuad, "easeInQuad"},
    {Ease::OutQuad, "easeOutQuad"},
    {Ease::InOutQuad, "easeInOutQuad"},
    {Ease::InCubic, "easeInCubic"},
    {Ease::OutCubic, "easeOutCubic"},
    {Ease::InOutCubic, "easeInOutCubic"},
    {Ease::InQuart, "easeInQuart"},
    {Ease::OutQuart, "easeOutQuart"},
    {Ease::InOutQuart, "easeInOutQuart"},
    {Ease::InQuint, "easeInQuint"},
    {Ease::OutQuint, "easeOutQuint"},
    {Ease::InOutQuint, "easeInOutQuint"},
    {Ease::InSine, "easeInSine"},
    {Ease::OutSine, "easeOutSine"},
    {Ease::InOutSine, "easeInOutSine"},
    {Ease::InExpo, "easeInExpo"},
    {Ease::OutExpo, "easeOutExpo"},
    {Ease::InOutExpo, "easeInOutExpo"},
    {Ease::InCirc, "easeInCirc"},
    {Ease::OutCirc, "easeOutCirc"},
    {Ease::InOutCirc, "easeInOutCirc"},
    {Ease::InBounce, "easeInBounce"},
    {Ease::OutBounce, "easeOutBounce"},
    {Ease::InOutBounce, "easeInOutBounce"},
    {Ease::InBack, "easeInBack"},
    {Ease::OutBack, "easeOutBack"},
    {Ease::InOutBack, "easeInOutBack"},
    {Ease::InElastic, "easeInElastic"},
    {Ease::OutElastic, "easeOutElastic"},
    {Ease::InOutElastic, "easeInOutElastic"},
    {Ease::Spring, "spring"},
}};

// Built from the name table at compile time, so it follows the rows' order and has static storage,
// which the span from AllEases relies on.
constexpr std::array<Ease, kNames.size()> kAll = [] {
    std::array<Ease, kNames.size()> all{};
    for (std::size_t i = 0; i < kNames.size(); ++i) all[i] = kNames[i].first;
    return all;
}();

constexpr double kPi = std::numbers::pi;
constexpr double kBackOvershoot = 1.70158;
// The in-out variant scales the overshoot so each half dips about as far as a plain Back.
constexpr double kBackInOutOvershoot = kBackOvershoot * 1.525;
// Angle factors for the elastic sines: with 10t a full wave takes 0.3 of the progress, with 20t
// and the in-out factor 0.225.
constexpr double kElasticPeriod = 2.0 * kPi / 3.0;
constexpr double kElasticInOutPeriod = 2.0 * kPi / 4.5;

// Quad, Cubic, Quart and Quint differ only in the power.
double InPower(double t, int power) {
    return std::pow(t, power);
}
// InPower turned half round: with power 2, t = 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
double OutPower(double t, int power) {
    return 1.0 - std::pow(1.0 - t, power);
}
// Each half is squeezed into half the time and half the height, and both meet at 0.5. With power
// 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
double InOutPower(double t, int power) {
    return t < 0.5 ? std::pow(2.0 * t, power) / 2.0 : 1.0 - std::pow(2.0 - 2.0 * t, power) / 2.0;
}

double OutBounce(double t) {
    constexpr double kStrength = 7.5625;
    constexpr double kSpan = 2.75;
    if (t < 1.0 / kSpan) return kStrength * t * t;
    if (t < 2.0 / kSpan) {
        t -= 1.5 / kSpan;
        return kStrength * t * t + 0.75;
    }
    if (t < 2.5 / kSpan) {
        t -= 2.25 / kSpan;
        return kStrength * t * t + 0.9375;
    }
    t -= 2.625 / kSpan;
    return kStrength * t * t + 0.984375;
}

// A damped spring released towards 1: the first swing overshoots by about a quarter and
// the phase is chosen so the oscillation passes through rest exactly at t = 1.
double Spring(double t) {
    // Near t = 2/9 the cosine is -1 and the decay about 0.26, hence the overshoot. The frequency
    // must stay an odd multiple of pi / 2, or the curve would jump when EaseValue switches to
    // exactly 1.
    constexpr double kDamping = 6.0;
    constexpr double kFrequency = 4.5 * kPi;
    return 1.0 - std::exp(-kDamping * t) * std::cos(kFrequency * t);
}

// Expects t between 0 and 1: beyond 1 the circle curves would take the root of a negative number
// and give NaN.
double Evaluate(Ease ease, double t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InSine:
            return 1.0 - std::cos(t * kPi / 2.0);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0);
        case Ease::InOutSine:
            return (1.0 - std::cos(t * kPi)) / 2.0;
        case Ease::InExpo:
            return std::pow(2.0, 10.0 * t - 10.0);
        case Ease::OutExpo:
            return 1.0 - std::pow(2.0, -10.0 * t);
        case Ease::InOutExpo:
            return t < 0.5 ? std::pow(2.0, 20.0 * t - 10.0) / 2.0
                           : (2.0 - std::pow(2.0, 10.0 - 20.0 * t)) / 2.0;
        case Ease::InCirc:
            return 1.0 - std::sqrt(1.0 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
        case Ease::InOutCirc:
            return t < 0.5 ? (1.0 - std::sqrt(1.0 - 4.0 * t * t)) / 2.0
                           : (1.0 + std::sqrt(1.0 - std::pow(2.0 - 2.0 * t, 2))) / 2.0;
        // The bounce formula exists only in its Out form; running it backwards and upside down
        // gives In, and the two halves of InOut reuse it at double speed.
        case Ease::InBounce:
            return 1.0 - OutBounce(1.0 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5 ? (1.0 - OutBounce(1.0 - 2.0 * t)) / 2.0
                           : (1.0 + OutBounce(2.0 * t - 1.0)) / 2.0;
        case Ease::InBack:
            return (kBackOvershoot + 1.0) * t * t * t - kBackOvershoot * t * t;
        // Here u runs from -1 to 0, so the cubic and square terms cancel the 1 at the start and
        // vanish at the end.
        case Ease::OutBack: {
            const double u = t - 1.0;
            return 1.0 + (kBackOvershoot + 1.0) * u * u * u + kBackOvershoot * u * u;
        }
        case Ease::InOutBack: {
            constexpr double c = kBackInOutOvershoot;
            if (t < 0.5) {
                const double u = 2.0 * t;
                return u * u * ((c + 1.0) * u - c) / 2.0;
            }
            // The second half runs u from -1 to 0; at t = 0.5 both branches give 0.5 whatever the
            // overshoot.
            const double u = 2.0 * t - 2.0;
            return (u * u * ((c + 1.0) * u + c) + 2.0) / 2.0;
        }
        case Ease::InElastic:
            return -std::pow(2.0, 10.0 * t - 10.0) * std::sin((10.0 * t - 10.75) * kElasticPeriod);
        case Ease::OutElastic:
            return std::pow(2.0, -10.0 * t) * std::sin((10.0 * t - 0.75) * kElasticPeriod) + 1.0;
        // Both halves share one wave, which is -1 at t = 0.5, where each branch therefore gives
        // 0.5.
        case Ease::InOutElastic: {
            const double wave = std::sin((20.0 * t - 11.125) * kElasticInOutPeriod);
            return t < 0.5 ? -std::pow(2.0, 20.0 * t - 10.0) * wave / 2.0
                           : std::pow(2.0, 10.0 - 20.0 * t) * wave / 2.0 + 1.0;
        }
        case Ease::Spring:
            return Spring(t);
    }
    // Reached only by a value that is no enumerator, which then moves in a straight line.
    return t;
}

}  // namespace

std::span<const Ease> AllEases() {
    return kAll;
}

float EaseBetween(Ease ease, float t) {
    return static_cast<float>(Evaluate(ease, t));
}

// The match is exact, including case; an unknown or empty name gives nullopt.
std::optional<Ease> EaseFromName(std::string_view name) {
    const auto found = std::find_if(kNames.begin(), kNames.end(),
                                    [name](const auto& entry) { return entry.second == name; });
    if (found == kNames.end()) return std::nullopt;
    return found->first;
}

std::string_view EaseName(Ease ease) {
    const auto found = std::find_if(kNames.begin(), kNames.end(),
                                    [ease](const auto& entry) { return entry.first == ease; });
    return found == kNames.end() ? std::string_view{} : found->second;
}

// A sine of whole swings under a linear fade. With one swing and elasticity 0.5, t = 0.75 gives -1
// * 0.5 * 0.25 = -0.125.
float PunchValue(float t, int vibrato, float elasticity) {
    // Written as a negated comparison so that NaN also returns 0.
    if (!(t > 0.0f) || t >= 1.0f) return 0.0f;
    const double swings = std::max(vibrato, 1);
    // Clamps to 0..1, with NaN ending up as 0.
    const double backSwing = elasticity > 0.0f ? std::min(elasticity, 1.0f) : 0.0f;
    double wave = std::sin(2.0 * kPi * swings * t);
    if (wave < 0.0) wave *= backSwing;
    return static_cast<float>((1.0 - t) * wave);
}

}  // namespace engine
