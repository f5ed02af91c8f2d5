/*
 * Renders single notes for the music. Each voice sizes its buffer from its envelope's length for
 * the held time, then runs oscillators through a low-pass filter and the envelope. Most of the
 * character comes from how the cutoff moves. Oscillators and filter are new for each call, so
 * notes share no state.
 */
#include "Voices.h"

#include <cmath>
#include <numbers>

#include "Envelope.h"
#include "Filter.h"

namespace synth {

Samples Bass(double frequency, double held) {
    constexpr Envelope kShape{0.004, 0.15, 0.65, 0.05};
    Samples out(SampleCount(kShape.Length(held)));
    Oscillator saw(Wave::Saw);
    Oscillator sub(Wave::Sine);
    Filter tone;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsAt(i);
        // Falls from 1520 Hz towards 220 Hz, giving a bright attack; later the sine at the same
        // pitch carries the note.
        const double cutoff = 220.0 + 1300.0 * std::exp(-t / 0.07);
        const float raw = 0.6f * saw.Next(frequency) + 0.6f * sub.Next(frequency);
        out[i] = static_cast<float>(tone.Process(raw, cutoff, 1.1).low * kShape.At(t, held));
    }
    return out;
}

Samples Lead(double frequency, double held, const LeadStyle& style) {
    constexpr Envelope kShape{0.012, 0.25, 0.7, 0.14};
    constexpr double kVibratoRate = 5.2;
    constexpr double kVibratoDelay = 0.18;
    Samples out(SampleCount(kShape.Length(held)));
    // Two slightly detuned oscillators give the single mono line some body.
    Oscillator first(style.wave, 0.0);
    // The different start phase keeps the two oscillators from beginning in step, where they would
    // add up to one louder wave.
    Oscillator second(style.wave, 0.37);
    Filter tone;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsAt(i);
        // The sine is counted from the end of the delay, so vibrato enters at zero and the pitch
        // does not jump.
        const double wobble = t < kVibratoDelay
                                  ? 0.0
                                  : style.vibrato * std::sin(2.0 * std::numbers::pi * kVibratoRate *
                                                             (t - kVibratoDelay));
        const double pitch = frequency * (1.0 + wobble);
        const float raw =
            0.5f * first.Next(Detune(pitch, -4.0)) + 0.5f * second.Next(Detune(pitch, 4.0));
        // Settles at 55 percent of the brightness: 2000 Hz at the start sinks towards 1100 Hz.
        const double cutoff = style.brightness * (0.55 + 0.45 * std::exp(-t / 0.2));
        out[i] = static_cast<float>(tone.Process(raw, cutoff, 0.9).low * kShape.At(t, held));
    }
    return out;
}

Samples Pluck(double frequency, double held) {
    constexpr Envelope kShape{0.002, 0.11, 0.0, 0.06};
    Samples out(SampleCount(kShape.Length(held)));
    Oscillator body(Wave::Square);
    Filter tone;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsAt(i);
        // The cutoff drops from 3700 Hz towards 500 Hz with a 45 ms time constant, so the edge of
        // the square is heard mainly at the start.
        const double cutoff = 500.0 + 3200.0 * std::exp(-t / 0.045);
        out[i] = static_cast<float>(tone.Process(body.Next(frequency), cutoff, 1.0).low *
                                    kShape.At(t, held));
    }
    return out;
}

Samples Pad(const std::vector<double>& frequencies, double held) {
    constexpr Envelope kShape{0.3, 0.6, 0.8, 0.7};
    Samples out(SampleCount(kShape.Length(held)));
    // No pitches gives silence of the normal length and keeps the gain below from dividing by
    // zero.
    if (frequencies.empty()) return out;
    std::vector<Oscillator> oscillators;
    std::vector<double> pitches;
    for (std::size_t n = 0; n < frequencies.size(); ++n) {
        for (double cents : {-7.0, 7.0}) {
            // Spreads the start phases: a chord of three notes has six oscillators at 0, 0.21,
            // 0.42, 0.63, 0.84 and 0.05, as Oscillator keeps only the fraction.
            oscillators.emplace_back(Wave::Saw, 0.21 * static_cast<double>(oscillators.size()));
            pitches.push_back(Detune(frequencies[n], cents));
        }
    }
    Filter tone;
    // Averages the oscillators, so bigger chords do not exceed the range of a single note.
    const double gain = 1.0 / static_cast<double>(oscillators.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsAt(i);
        double sum = 0.0;
        for (std::size_t o = 0; o < oscillators.size(); ++o) sum += oscillators[o].Next(pitches[o]);
        const auto raw = static_cast<float>(sum * gain);
        out[i] = static_cast<float>(tone.Process(raw, 1100.0, 0.7).low * kShape.At(t, held));
    }
    return out;
}

}  // namespace synth
