#pragma once

#include "Sound.h"

namespace synth {

// Largest absolute sample value.
float Peak(const Samples& samples);

// Root mean square level, 0 for no samples.
float Rms(const Samples& samples);

// Decibels relative to full scale of a linear level.
double ToDecibels(double level);

// Scales so the loudest sample sits at `peakDecibels` (e.g. -1.5 dBFS); silence is left alone.
void NormalizePeak(Samples& samples, double peakDecibels);

// Raised-cosine fades at both ends so a one-shot starts and stops without a click.
void FadeEdges(Samples& samples, double fadeInSeconds, double fadeOutSeconds);

// Removes any constant offset; for loops this keeps the wave centred without breaking the seam.
void RemoveOffset(Samples& samples);

}  // namespace synth
