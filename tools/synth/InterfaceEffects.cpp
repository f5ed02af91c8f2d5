#include <cmath>

#include "Effects.h"
#include "Filter.h"
#include "Levels.h"
#include "Noise.h"
#include "Oscillator.h"

namespace synth {

// Menu sounds are heard constantly, so they are short, soft-edged and pitched, not noisy.

Samples ButtonClick() {
    Samples out(SampleCount(0.07));
    Oscillator body(Wave::Sine);
    Noise contact(101);
    Filter bright;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsAt(i);
        const double pitch = 1150.0 + 700.0 * std::exp(-t / 0.01);
        const double tap = bright.Process(contact.Next(), 3500.0, 0.8).band * std::exp(-t / 0.003);
        out[i] = static_cast<float>(0.8 * body.Next(pitch) * std::exp(-t / 0.014) + 0.9 * tap);
    }
    FadeEdges(out, 0.0008, 0.015);
    return out;
}

Samples ArrowClick() {
    // A small rising chirp: reads as "next" and stays apart from the button click.
    Samples out(SampleCount(0.1));
    Oscillator body(Wave::Triangle);
    Noise contact(103);
    Filter bright;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsAt(i);
        const double pitch = 850.0 + 650.0 * (1.0 - std::exp(-t / 0.015));
        const double tap = bright.Process(contact.Next(), 5000.0, 0.8).band * std::exp(-t / 0.002);
        out[i] = static_cast<float>(0.8 * body.Next(pitch) * std::exp(-t / 0.025) + 0.6 * tap);
    }
    FadeEdges(out, 0.0015, 0.02);
    return out;
}

Samples CountdownTick() {
    // A wood block: two inharmonic partials that die quickly.
    Samples out(SampleCount(0.16));
    Oscillator low(Wave::Sine);
    Oscillator high(Wave::Sine);
    Noise strike(107);
    Filter knock;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsAt(i);
        const double pitch = 1050.0 * (1.0 + 0.03 * std::exp(-t / 0.008));
        const double tap = knock.Process(strike.Next(), 2000.0, 1.2).band * std::exp(-t / 0.0025);
        out[i] =
            static_cast<float>(low.Next(pitch) * std::exp(-t / 0.035) +
                               0.4 * high.Next(2.53 * pitch) * std::exp(-t / 0.012) + 0.7 * tap);
    }
    FadeEdges(out, 0.0008, 0.03);
    return out;
}

}  // namespace synth
