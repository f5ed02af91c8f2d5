/*
 * Measures and adjusts the level of whole sample buffers, changing them in place where it adjusts.
 */
#include "Levels.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace synth {

float Peak(const Samples& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

float Rms(const Samples& samples) {
    if (samples.empty()) return 0.0f;
    double sum = 0.0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

double ToDecibels(double level) {
    // Zero has no logarithm, so silence reports a very low finite number.
    return level > 0.0 ? 20.0 * std::log10(level) : -999.0;
}

void NormalizePeak(Samples& samples, double peakDecibels) {
    const float peak = Peak(samples);
    if (peak <= 0.0f) return;
    // A peak of 0.5 with a target of -1.5 dB gives 0.841 / 0.5, a gain of about 1.68.
    const auto gain = static_cast<float>(std::pow(10.0, peakDecibels / 20.0) / peak);
    for (float& s : samples) s *= gain;
}

void FadeEdges(Samples& samples, double fadeInSeconds, double fadeOutSeconds) {
    const auto ramp = [](std::size_t i, std::size_t length) {
        return static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / length));
    };
    // Fades are cut to the length of the sound. In a very short one they may overlap, and then
    // both gains apply.
    const std::size_t fadeIn = std::min(SampleCount(fadeInSeconds), samples.size());
    const std::size_t fadeOut = std::min(SampleCount(fadeOutSeconds), samples.size());
    for (std::size_t i = 0; i < fadeIn; ++i) samples[i] *= ramp(i, fadeIn);
    // Counts back from the end, so the last sample is multiplied by exactly zero.
    for (std::size_t i = 0; i < fadeOut; ++i) samples[samples.size() - 1 - i] *= ramp(i, fadeOut);
}

void RemoveOffset(Samples& samples) {
    if (samples.empty()) return;
    // The 0.0 start value makes the sum run in double, which keeps precision over long loops.
    const double mean = std::accumulate(samples.begin(), samples.end(), 0.0) / samples.size();
    for (float& s : samples) s -= static_cast<float>(mean);
}

}  // namespace synth
