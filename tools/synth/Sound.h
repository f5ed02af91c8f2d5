#pragma once

#include <cstddef>
#include <vector>

namespace synth {

// Mono, low rate: the game's sounds are small and a 22.05 kHz band is plenty for them.
constexpr int kSampleRate = 22050;

using Samples = std::vector<float>;

inline std::size_t SampleCount(double seconds) {
    return static_cast<std::size_t>(seconds * kSampleRate + 0.5);
}

inline double SecondsAt(std::size_t index) {
    return static_cast<double>(index) / kSampleRate;
}

}  // namespace synth
