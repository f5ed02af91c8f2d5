#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace engine {

// Shapes for moving a value from its start (progress 0) to its end (progress 1).
enum class Ease : std::uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBounce,
    OutBounce,
    InOutBounce,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    Spring,
};

// Every curve once, in declaration order, so content checks and tools can list what is valid.
std::span<const Ease> AllEases();

// EaseValue for t strictly between 0 and 1.
float EaseBetween(Ease ease, float t);

// Progress along `ease` at time t in [0,1]: 0 gives 0 and 1 gives 1; Back, Elastic and Spring
// overshoot on the way. t outside [0,1] (or NaN) is clamped so a bad timer cannot fling a value.
inline float EaseValue(Ease ease, float t) {
    // Exact end points for every curve; the formulas only land on them approximately.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // A straight line is its own progress: the commonest ease takes no trip through the curves.
    return ease == Ease::Linear ? t : EaseBetween(ease, t);
}

// Names as content files write them: "linear", "spring", or "ease" + curve, e.g. "easeOutBack".
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

// Offset factor of a decaying vibration at progress t in [0,1], zero at both ends. `vibrato` is
// the number of full swings (at least one); `elasticity` in [0,1] scales the swings below the
// rest value: 1 swings as far back as forward, 0 never goes below rest.
float PunchValue(float t, int vibrato, float elasticity);

}  // namespace engine
