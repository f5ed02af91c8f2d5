/*
 * Advances the filter by one sample and returns three outputs from the same step. The two states
 * carry over between calls, so each signal needs its own instance and its samples in order.
 */
#include "Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Sound.h"

namespace synth {

Filter::Output Filter::Process(float input, double cutoff, double resonance) {
    // The tangent below grows without bound towards half the sample rate, so the cutoff stops
    // short of it.
    const double clamped = std::clamp(cutoff, 10.0, 0.45 * kSampleRate);
    const double g = std::tan(std::numbers::pi * clamped / kSampleRate);
    const double k = 1.0 / std::max(resonance, 0.1);
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = input - lowState_;
    const double band = a1 * bandState_ + a2 * v3;
    const double low = lowState_ + a2 * bandState_ + a3 * v3;
    bandState_ = 2.0 * band - bandState_;
    lowState_ = 2.0 * low - lowState_;
    return {static_cast<float>(low), static_cast<float>(band),
            static_cast<float>(input - k * band - low)};
}

}  // namespace synth
