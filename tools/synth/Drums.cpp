/*
 * Builds drum hits from decaying oscillators and filtered noise. Each call makes its own sources
 * and filters with fixed noise seeds, shapes them sample by sample with exponential decays, and
 * fades the edges last, because a decay alone does not reach zero.
 */
#include "Drums.h"

#include <cmath>

#include "Filter.h"
#include "Levels.h"
#include "Noise.h"
#include "Oscillator.h"

namespace synth {

Samples Kick() {
    Samples out(SampleCount(0.36));
    Oscillator body(Wave::Sine);
    Noise click(11);
    Filter clickTone;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsAt(i);
        // The fast pitch drop is what makes a sine sound like a drum head.
        const double pitch = 46.0 + 110.0 * std::exp(-t / 0.028);
        const double bodyLevel = std::exp(-t / 0.12);
        // The click has a time constant of 4 ms against 120 ms for the body, so it colours only
        // the attack.
        const double clickLevel = 0.35 * std::exp(-t / 0.004);
        const float tick = clickTone.Process(click.Next(), 2500.0, 0.7).low;
        out[i] = static_cast<float>(body.Next(pitch) * bodyLevel + tick * clickLevel);
    }
    FadeEdges(out, 0.001, 0.03);
    return out;
}

Samples Snare() {
    Samples out(SampleCount(0.24));
    Oscillator shell(Wave::Triangle);
    Noise wires(23);
    Filter band;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsAt(i);
        const double tone = shell.Next(185.0 - 30.0 * t) * 0.5 * std::exp(-t / 0.04);
        const double rattle = band.Process(wires.Next(), 2200.0, 0.9).band * std::exp(-t / 0.07);
        out[i] = static_cast<float>(tone + 1.4 * rattle);
    }
    FadeEdges(out, 0.001, 0.03);
    return out;
}

namespace {

// `ring` is a decay time constant, not a length. A closed hat lasts 0.07 s with a ring of 0.018 s,
// so about 2% of the level is left for the closing fade to remove.
Samples Hat(double seconds, double ring, double cutoff = 7000.0) {
    Samples out(SampleCount(seconds));
    Noise metal(37);
    Filter air;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsAt(i);
        out[i] =
            static_cast<float>(air.Process(metal.Next(), cutoff, 0.8).high * std::exp(-t / ring));
    }
    FadeEdges(out, 0.0005, 0.01);
    return out;
}

}  // namespace

Samples ClosedHat() {
    return Hat(0.07, 0.018);
}
Samples OpenHat() {
    return Hat(0.3, 0.09);
}
Samples Cymbal() {
    return Hat(2.2, 0.55, 4200.0);
}

}  // namespace synth
