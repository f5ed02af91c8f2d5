/*
 * Supplies building blocks for effects: a note, a bell, and a mixer that lays sounds into a shared
 * buffer at given times.
 */
#include "EffectParts.h"

#include <cmath>

#include "Filter.h"
#include "Levels.h"

namespace synth {

void MixAt(Samples& out, double start, const Samples& sound, float gain) {
    const std::size_t first = SampleCount(start);
    // Only ever lengthens the buffer, filling with silence, so sounds may be added in any order of
    // start time.
    if (out.size() < first + sound.size()) out.resize(first + sound.size(), 0.0f);
    for (std::size_t i = 0; i < sound.size(); ++i) out[first + i] += sound[i] * gain;
}

Samples Tone(Wave wave, double frequency, const Envelope& shape, double held, double cutoff) {
    // Covers the release as well as the held time, so the envelope can fall to silence.
    Samples out(SampleCount(shape.Length(held)));
    Oscillator source(wave);
    Filter tone;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float raw = source.Next(frequency);
        out[i] =
            static_cast<float>(tone.Process(raw, cutoff, 0.707).low * shape.At(SecondsAt(i), held));
    }
    return out;
}

Samples Bell(double frequency, double seconds) {
    struct Partial {
        double ratio;
        double level;
        double ring;  // decay time constant as a fraction of `seconds`
    };
    constexpr Partial kPartials[] = {
        {1.0, 1.0, 0.35}, {2.0, 0.35, 0.2}, {2.76, 0.25, 0.12}, {5.4, 0.1, 0.06}};
    Samples out(SampleCount(seconds));
    for (const Partial& p : kPartials) {
        const double pitch = frequency * p.ratio;
        // Partials close to half the sample rate are dropped, as they would otherwise risk folding
        // back as false tones.
        if (pitch > 0.45 * kSampleRate) continue;
        Oscillator partial(Wave::Sine);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = SecondsAt(i);
            // For a one-second bell the lowest partial decays with a 0.35 s time constant, the
            // highest with 0.06 s.
            out[i] += static_cast<float>(partial.Next(pitch) * p.level *
                                         std::exp(-t / (p.ring * seconds)));
        }
    }
    FadeEdges(out, 0.001, seconds * 0.2);
    return out;
}

}  // namespace synth
