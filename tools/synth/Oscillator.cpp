/*
 * Produces waveforms one sample at a time from a phase in [0, 1), reading the value before moving
 * the phase on. Saw and square subtract or add SmoothedJump where they leap.
 */
#include "Oscillator.h"

#include <cmath>
#include <numbers>

#include "Sound.h"

namespace synth {
namespace {

// Correction that rounds off a unit jump at phase 0 over one sample on each side.
double SmoothedJump(double phase, double step) {
    // At phase 0 the result is -1, which lifts the saw from -1 to 0, the middle of its jump. A
    // step of 0 enters neither branch, so nothing divides by it.
    if (phase < step) {
        const double x = phase / step;
        return x + x - x * x - 1.0;
    }
    if (phase > 1.0 - step) {
        const double x = (phase - 1.0) / step;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

}  // namespace

Oscillator::Oscillator(Wave wave, double startPhase)
    : wave_(wave), phase_(startPhase - std::floor(startPhase)) {}

float Oscillator::Next(double frequency) {
    // The cap of half a cycle per sample keeps the two smoothing windows from overlapping.
    const double step = std::fmin(std::fabs(frequency) / kSampleRate, 0.5);
    double value = 0.0;
    switch (wave_) {
        case Wave::Sine:
            value = std::sin(2.0 * std::numbers::pi * phase_);
            break;
        case Wave::Triangle:
            value = 4.0 * std::fabs(phase_ - 0.5) - 1.0;
            break;
        case Wave::Saw:
            value = 2.0 * phase_ - 1.0 - SmoothedJump(phase_, step);
            break;
        case Wave::Square: {
            // Shifts the fall at phase 0.5 to 0, where SmoothedJump can treat it.
            const double half = phase_ + 0.5 - std::floor(phase_ + 0.5);
            value =
                (phase_ < 0.5 ? 1.0 : -1.0) + SmoothedJump(phase_, step) - SmoothedJump(half, step);
            break;
        }
    }
    phase_ += step;
    phase_ -= std::floor(phase_);
    return static_cast<float>(value);
}

double Detune(double frequency, double cents) {
    return frequency * std::exp2(cents / 1200.0);
}

}  // namespace synth
