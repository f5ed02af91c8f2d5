/*
 * Turns a track description into one loop of samples. Notes and drum hits are placed on a grid of
 * sixteen steps per bar and added into three buffers: drums, ducked parts and echoed parts. The
 * drum pass also gathers the kick positions, so the gain curve for the ducked buffer can only be
 * built after it. The echo is worked into its own buffer, then the three are summed and centred.
 */
#include "Arrangement.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Drums.h"
#include "Levels.h"
#include "Loop.h"
#include "Notation.h"

namespace synth {
namespace {

constexpr int kStepsPerBar = 16;
constexpr int kEchoSteps = 3;  // a dotted eighth, which sits between the beats
constexpr float kEchoFeedback = 0.35f;
constexpr float kEchoMix = 0.3f;

// Only a pad sounds the whole chord. The other instruments take the first frequency, so their
// notes need at least one.
Samples RenderNote(const Track& track, Instrument instrument, const Note& note, double held) {
    switch (instrument) {
        case Instrument::Bass:
            return Bass(note.frequencies.front(), held);
        case Instrument::Lead:
            return Lead(note.frequencies.front(), held, track.lead);
        case Instrument::Pluck:
            return Pluck(note.frequencies.front(), held);
        case Instrument::Pad:
            return Pad(note.frequencies, held);
    }
    return {};
}

Samples RenderDrum(Drum drum) {
    switch (drum) {
        case Drum::Kick:
            return Kick();
        case Drum::Snare:
            return Snare();
        case Drum::ClosedHat:
            return ClosedHat();
        case Drum::OpenHat:
            return OpenHat();
        case Drum::Cymbal:
            return Cymbal();
    }
    return {};
}

// Gain over the loop that dips after every kick and recovers, wrapping at the seam.
Samples DuckingCurve(std::size_t length, const std::vector<std::size_t>& kicks, float depth) {
    Samples curve(length, 1.0f);
    const std::size_t attack = SampleCount(0.006);
    const std::size_t span = SampleCount(0.3);
    for (std::size_t kick : kicks) {
        for (std::size_t j = 0; j < span; ++j) {
            // With a depth of 0.4 the gain slides from 1 to 0.6 in 6 ms rather than jumping, and
            // is back to about 0.85 another 90 ms later.
            const double shape = j < attack ? static_cast<double>(j) / attack
                                            : std::exp(-SecondsAt(j - attack) / 0.09);
            float& gain = curve[(kick + j) % length];
            // Where dips overlap the deeper one wins, so close or repeated kicks do not push the
            // gain below 1 - depth.
            gain = std::min(gain, static_cast<float>(1.0 - depth * shape));
        }
    }
    return curve;
}

bool PlaysIn(const std::string& sections, char section) {
    return sections.empty() || sections.find(section) != std::string::npos;
}

}  // namespace

Samples RenderTrack(const Track& track) {
    if (track.form.empty()) throw std::invalid_argument("a track needs at least one section");
    const int steps = track.bars * kStepsPerBar;  // of one section
    // Rounded once to whole samples, so every start below is an exact multiple and parts cannot
    // drift apart. At 100 beats per minute a step lasts 60 / 100 / 4 = 0.15 s.
    const auto stepLength =
        static_cast<std::size_t>(std::lround(kSampleRate * 60.0 / track.beatsPerMinute / 4.0));
    const std::size_t sectionLength = stepLength * static_cast<std::size_t>(steps);
    const std::size_t length = sectionLength * track.form.size();
    Samples drums(length), ducked(length), echoed(length);

    for (const Part& part : track.parts) {
        Samples& bus = part.bus == Bus::Echoed ? echoed : ducked;
        const std::vector<Note> notes = ParseNotes(part.notes, steps);
        for (std::size_t section = 0; section < track.form.size(); ++section) {
            if (!PlaysIn(part.sections, track.form[section])) continue;
            for (const Note& note : notes) {
                const double held = SecondsAt(stepLength * note.length);
                MixWrapped(bus, section * sectionLength + stepLength * note.start,
                           RenderNote(track, part.instrument, note, held), part.gain);
            }
        }
    }

    std::vector<std::size_t> kicks;
    for (const DrumPart& part : track.drums) {
        const Samples hit = RenderDrum(part.drum);
        const std::vector<Hit> hits = ParseHits(part.hits, steps);
        for (std::size_t section = 0; section < track.form.size(); ++section) {
            if (!PlaysIn(part.sections, track.form[section])) continue;
            for (const Hit& h : hits) {
                const std::size_t at = section * sectionLength + stepLength * h.step;
                MixWrapped(drums, at, hit, part.gain * h.velocity);
                // Gain and velocity are not recorded, so a soft kick ducks as deeply as a loud
                // one.
                if (part.drum == Drum::Kick) kicks.push_back(at);
            }
        }
    }

    const Samples duck = DuckingCurve(length, kicks, track.duckDepth);
    // Run once all echoed parts are in, since the repeats are copies of the finished dry buffer.
    // Their levels go 0.3, 0.105, 0.037 and so on.
    EchoLoop(echoed, stepLength * kEchoSteps, kEchoFeedback, kEchoMix);
    Samples mix(length);
    for (std::size_t i = 0; i < length; ++i) mix[i] = drums[i] + ducked[i] * duck[i] + echoed[i];
    RemoveOffset(mix);
    return mix;
}

// Each chord is followed by fifteen holds, which makes sixteen steps.
std::string HeldChords(const std::vector<std::string>& chords) {
    std::string line;
    for (const std::string& chord : chords) {
        line += chord;
        for (int step = 1; step < kStepsPerBar; ++step) line += " -";
        line += " | ";
    }
    return line;
}

}  // namespace synth
