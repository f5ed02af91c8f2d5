/*
 * Computes a note's level at a given time, with no stored state.
 */
#include "Envelope.h"

#include <algorithm>
#include <cmath>

#include "Sound.h"

namespace synth {
namespace {

// Replaces zero times, so the divisions below stay finite.
constexpr double kShortest = 1.0 / kSampleRate;

}  // namespace

double Envelope::At(double time, double held) const {
    if (time < 0.0) return 0.0;
    const auto whileHeld = [this](double t) {
        const double rise = std::max(attack, kShortest);
        if (t < rise) return t / rise;
        return sustain + (1.0 - sustain) * std::exp(-(t - rise) / std::max(decay, kShortest));
    };
    if (time < held) return whileHeld(time);
    const double fade = (time - held) / std::max(release, kShortest);
    if (fade >= 1.0) return 0.0;
    const double left = 1.0 - fade;
    // Fades from the level actually reached: with a 0.1 s attack released at 0.05 s, that is 0.5,
    // not full level.
    return whileHeld(held) * left * left;
}

}  // namespace synth
