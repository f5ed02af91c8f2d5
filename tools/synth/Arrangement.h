#pragma once

#include <string>
#include <vector>

#include "Sound.h"
#include "Voices.h"

namespace synth {

enum class Instrument { Bass, Lead, Pluck, Pad };
enum class Drum { Kick, Snare, ClosedHat, OpenHat };

// Where a part is mixed: ducked parts are pushed down by each kick, which gives the mix its
// pulse; echoed parts go through the loop's echo instead.
enum class Bus { Ducked, Echoed };

struct Part {
    Instrument instrument;
    std::string notes;  // see Notation.h
    float gain;
    Bus bus;
};

struct DrumPart {
    Drum drum;
    std::string hits;  // see Notation.h
    float gain;
};

// A music loop of whole bars of sixteen steps.
struct Track {
    double beatsPerMinute;
    int bars;
    LeadStyle lead;
    std::vector<Part> parts;
    std::vector<DrumPart> drums;
    float duckDepth;  // 0 leaves ducked parts alone, 0.5 halves them right after a kick
};

// The rendered loop; its last sample leads straight into its first.
// Throws std::invalid_argument if a part's notation is malformed.
Samples RenderTrack(const Track& track);

// A chord per bar held for the whole bar, in the notation of Notation.h.
std::string HeldChords(const std::vector<std::string>& chords);

}  // namespace synth
