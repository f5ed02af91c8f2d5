#pragma once

#include "Envelope.h"
#include "Oscillator.h"
#include "Sound.h"

namespace synth {

// Adds `sound` times `gain` into `out` from `start` seconds on, growing `out` if needed.
void MixAt(Samples& out, double start, const Samples& sound, float gain);

// A plain oscillator note through a fixed low-pass at `cutoff` Hz.
Samples Tone(Wave wave, double frequency, const Envelope& shape, double held, double cutoff);

// A struck metal bar: a few inharmonic partials, the high ones dying first.
Samples Bell(double frequency, double seconds);

}  // namespace synth
