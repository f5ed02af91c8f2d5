/*
 * Renders the sounds of play: pickup, failure, level start and end, gate and crash. Each function
 * builds its layers sample by sample or from short notes, mixes them at offsets in seconds and
 * fades the edges last, so that no layer is added after the final fade. Oscillators and filters
 * carry state between samples, so every note gets fresh ones and its loop must run in order. The
 * program scales each result to a set peak afterwards, so the gains here set only the balance
 * between layers.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "EffectParts.h"
#include "Effects.h"
#include "Filter.h"
#include "Levels.h"
#include "Noise.h"
#include "Notation.h"

namespace synth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A bright blip: square for the edge, sine underneath for the body.
Samples Blip(double frequency, const Envelope& shape, double held) {
    Samples out = Tone(Wave::Sine, frequency, shape, held, 8000.0);
    // The square is mixed at about a third of the sine's level and has a lower last argument, 4500
    // against 8000, so it colours the note without covering it.
    MixAt(out, 0.0, Tone(Wave::Square, frequency, shape, held, 4500.0), 0.35f);
    return out;
}

// A soft brass-like note whose filter opens with the attack, as a horn does when blown.
Samples Horn(double frequency, double held, double release) {
    const Envelope shape{0.015, 0.25, 0.75, release};
    Samples out(SampleCount(shape.Length(held)));
    Oscillator reed(Wave::Saw);
    // Starting a quarter cycle in keeps the square's jumps at a quarter and three quarters of the
    // saw's cycle, away from the saw's own jump.
    Oscillator body(Wave::Square, 0.25);
    Filter tone;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsAt(i);
        const double opening = 1.0 - std::exp(-t / 0.03);
        // Starts at 700 Hz, is near 2.8 kHz after 0.1 s and settles towards 2260 Hz as the slower
        // decay wins over the opening.
        const double cutoff = 700.0 + 2600.0 * opening * (0.6 + 0.4 * std::exp(-t / 0.2));
        const float raw = 0.7f * reed.Next(frequency) + 0.3f * body.Next(frequency);
        out[i] = static_cast<float>(tone.Process(raw, cutoff, 0.8).low * shape.At(t, held));
    }
    return out;
}

// A drooping note with a slow wobble; `bend` semitones are lost over the held part.
Samples SadNote(double frequency, double held, double bend) {
    const Envelope shape{0.02, 0.3, 0.8, 0.12};
    Samples out(SampleCount(shape.Length(held)));
    Oscillator reed(Wave::Saw);
    Filter mute;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsAt(i);
        // Divides by `held`, which must be above zero. From the end of the held part on it stays
        // at 1, so the release keeps the final pitch instead of sinking further.
        const double fall = std::min(t / held, 1.0);
        // The wobble deepens with the fall, up to 1.2 percent of the pitch, so the note starts
        // steady. The bend follows the square of `fall`: with a bend of 1, halfway through only a
        // quarter of a semitone is lost.
        const double wobble = 0.012 * std::sin(kTwoPi * 5.5 * t) * fall;
        const double pitch = frequency * std::exp2(-bend * fall * fall / 12.0) * (1.0 + wobble);
        // The cutoff swells and closes like a hand over a horn's bell.
        const double cutoff = 450.0 + 1300.0 * std::sin(std::numbers::pi * fall);
        out[i] =
            static_cast<float>(mute.Process(reed.Next(pitch), cutoff, 1.3).low * shape.At(t, held));
    }
    return out;
}

}  // namespace

Samples CoinPickup() {
    Samples out;
    MixAt(out, 0.0, Blip(NoteFrequency("B5"), {0.002, 0.05, 0.6, 0.02}, 0.065), 1.0f);
    // The second blip is five semitones up and enters 10 ms after the first one's held part of 65
    // ms ends. A faint sine an octave higher joins at the same moment.
    MixAt(out, 0.075, Blip(NoteFrequency("E6"), {0.002, 0.14, 0.0, 0.05}, 0.4), 1.0f);
    MixAt(out, 0.075,
          Tone(Wave::Sine, 2.0 * NoteFrequency("E6"), {0.002, 0.06, 0.0, 0.03}, 0.2, 9000.0),
          0.18f);
    FadeEdges(out, 0.001, 0.02);
    return out;
}

Samples Fail() {
    Samples out;
    MixAt(out, 0.0, SadNote(NoteFrequency("G4"), 0.2, 0.0), 1.0f);
    MixAt(out, 0.26, SadNote(NoteFrequency("F#4"), 0.2, 0.0), 1.0f);
    // The notes step down by semitones at equal intervals of 0.26 s. This last one is held three
    // times as long and bends a further semitone, ending at E4.
    MixAt(out, 0.52, SadNote(NoteFrequency("F4"), 0.6, 1.0), 1.0f);
    FadeEdges(out, 0.002, 0.05);
    return out;
}

Samples LevelComplete() {
    Samples out;
    const char* rising[] = {"C5", "E5", "G5"};
    for (int n = 0; n < 3; ++n) {
        // Starts at 0, 0.09 and 0.18 s; the chord at 0.27 s lands on the next beat of the same
        // pace.
        MixAt(out, 0.09 * n, Horn(NoteFrequency(rising[n]), 0.07, 0.05), 0.8f);
    }
    for (const char* note : {"C5", "E5", "G5", "C6"}) {
        // Four horns sound together, so each gets a lower gain than the single rising notes.
        MixAt(out, 0.27, Horn(NoteFrequency(note), 0.55, 0.4), 0.45f);
    }
    MixAt(out, 0.27, Bell(NoteFrequency("C7"), 0.8), 0.12f);
    MixAt(out, 0.36, Bell(NoteFrequency("G6"), 0.8), 0.1f);
    FadeEdges(out, 0.001, 0.06);
    return out;
}

Samples LevelStart() {
    constexpr double kSweep = 0.7;
    Samples out(SampleCount(kSweep + 0.15));
    Noise air(131);
    Filter band;
    Oscillator rise(Wave::Sine);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsAt(i);
        const double progress = std::min(t / kSweep, 1.0);
        // Raising to a power makes the sweep cover equal musical intervals in equal times.
        // Halfway, the noise is centred near 1040 Hz on its way from 300 to 3600, and the tone is
        // at 440 Hz between 220 and 880.
        const double centre = 300.0 * std::pow(12.0, progress);
        const double whoosh = band.Process(air.Next(), centre, 1.5).band;
        const double tone = 0.25 * rise.Next(220.0 * std::pow(4.0, progress));
        // The squared progress gives a quarter of the full level at the halfway point, so the rush
        // swells late.
        out[i] = static_cast<float>((1.6 * whoosh + tone) * progress * progress);
    }
    // The rush cuts away quickly so the chime that follows rings on its own.
    FadeEdges(out, 0.005, 0.15);
    MixAt(out, 0.62, Bell(NoteFrequency("E6"), 0.5), 0.5f);
    MixAt(out, 0.66, Bell(NoteFrequency("B6"), 0.45), 0.3f);
    FadeEdges(out, 0.005, 0.04);
    return out;
}

Samples GateOpening() {
    constexpr double kRun = 1.05;
    Samples out(SampleCount(kRun + 0.08));
    Oscillator motor(Wave::Saw);
    Filter sweep;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsAt(i);
        const double progress = std::min(t / kRun, 1.0);
        // The envelope is held for the whole run, and the extra 0.08 s of buffer matches its last
        // value.
        const double level = Envelope{0.05, 1.0, 1.0, 0.08}.At(t, kRun);
        const double cutoff = 250.0 * std::pow(9.0, progress);
        const float raw = motor.Next(55.0 + 45.0 * progress);
        out[i] = static_cast<float>(0.5 * sweep.Process(raw, cutoff, 3.0).low * level);
    }
    // Ratchet teeth passing a pawl, faster as the gate speeds up.
    Noise teeth(137);
    Filter metal;
    // One tooth is rendered once and mixed in repeatedly, so all clicks are identical. Its noise
    // has decayed to under 1 percent by the end of the 12 ms.
    Samples tooth(SampleCount(0.012));
    for (std::size_t i = 0; i < tooth.size(); ++i) {
        tooth[i] = static_cast<float>(metal.Process(teeth.Next(), 3000.0, 2.0).band *
                                      std::exp(-SecondsAt(i) / 0.0025));
    }
    FadeEdges(tooth, 0.0005, 0.004);
    // The gap shrinks from about 70 ms towards 35 ms. The last tooth comes before 1.0 s, which
    // leaves a short space before the stop at 1.05 s.
    for (double t = 0.05; t < kRun - 0.05; t += 0.07 - 0.035 * (t / kRun)) {
        MixAt(out, t, tooth, 0.55f);
    }
    // The stop at the end of travel.
    Samples clunk(SampleCount(0.2));
    Oscillator thud(Wave::Sine);
    for (std::size_t i = 0; i < clunk.size(); ++i) {
        const double t = SecondsAt(i);
        clunk[i] =
            static_cast<float>(thud.Next(50.0 + 50.0 * std::exp(-t / 0.02)) * std::exp(-t / 0.05));
    }
    FadeEdges(clunk, 0.001, 0.03);
    MixAt(out, kRun, clunk, 0.9f);
    MixAt(out, kRun, tooth, 0.8f);
    FadeEdges(out, 0.003, 0.02);
    return out;
}

Samples Crash() {
    Samples out(SampleCount(1.0));
    Noise burst(149);
    // Feeds both the rattle and its loudness, so changing the order or number of draws changes the
    // samples that follow.
    Noise debris(151);
    Filter darken;
    Filter crunch;
    Oscillator thump(Wave::Sine);
    float grain = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = SecondsAt(i);
        // Closes from 8800 Hz towards 300 Hz, so the burst begins bright and turns dull faster
        // than it fades.
        const double cutoff = 300.0 + 8500.0 * std::exp(-t / 0.08);
        const double noise = darken.Process(burst.Next(), cutoff, 0.7).low * std::exp(-t / 0.2);
        // Bits rattling down: a new random loudness every 15 ms or so.
        if (i % SampleCount(0.015) == 0) grain = 0.5f + 0.5f * debris.Next();
        const double rattle =
            crunch.Process(debris.Next(), 1400.0, 1.5).band * grain * std::exp(-t / 0.3);
        // The tanh flattens the sine's peaks, adding overtones that help so low a pitch be heard.
        // It is applied before the decay, so the distortion does not weaken as the thump fades.
        const double low =
            std::tanh(2.0 * thump.Next(38.0 + 60.0 * std::exp(-t / 0.05))) * std::exp(-t / 0.22);
        out[i] = static_cast<float>(0.9 * noise + 0.6 * rattle + 0.9 * low);
    }
    FadeEdges(out, 0.001, 0.15);
    return out;
}

}  // namespace synth
