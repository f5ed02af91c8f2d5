#pragma once

#include <vector>

#include "Oscillator.h"
#include "Sound.h"

namespace synth {

// How a track's melody instrument sounds.
struct LeadStyle {
    Wave wave;
    double brightness;  // filter cutoff in Hz at the start of a note
    double vibrato;     // depth as a fraction of the pitch, e.g. 0.004
};

// Each voice renders one note held for `held` seconds, release tail included.
Samples Bass(double frequency, double held);
Samples Lead(double frequency, double held, const LeadStyle& style);
Samples Pluck(double frequency, double held);
Samples Pad(const std::vector<double>& frequencies, double held);

}  // namespace synth
