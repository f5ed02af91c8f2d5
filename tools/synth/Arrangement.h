#pragma once

#include <string>
#include <vector>

#include "Sound.h"
#include "Voices.h"

namespace synth {

enum class Instrument { Bass, Lead, Pluck, Pad };
enum class Drum { Kick, Snare, ClosedHat, OpenHat, Cymbal };

// Where a part is mixed: ducked parts are pushed down by each kick, which gives the mix its
// pulse; echoed parts go through the loop's echo instead.
enum class Bus { Ducked, Echoed };

// A piece is a row of sections of equal length, each named by a letter of Track::form; a
// part plays only in the sections whose letters it lists (all of them when the list is empty),
// starting its line afresh in each.
struct Part {
    Instrument instrument;
    std::string notes;  // see Notation.h
    float gain;
    Bus bus;
    std::string sections = {};
};

struct DrumPart {
    Drum drum;
    std::string hits;  // see Notation.h
    float gain;
    std::string sections = {};
};

// A music loop of sections of whole bars of sixteen steps.
struct Track {
    double beatsPerMinute;
    int bars;  // per section
    std::string form = "a";
    LeadStyle lead;
    std::vector<Part> parts;
    std::vector<DrumPart> drums;
    float duckDepth;  // 0 leaves ducked parts alone, 0.5 halves them right after a kick
};

// The rendered loop, its sections one after another; its last sample leads straight into its
// first.
// Throws std::invalid_argument if a part's notation is malformed or the form is empty.
Samples RenderTrack(const Track& track);

// A chord per bar held for the whole bar, in the notation of Notation.h.
std::string HeldChords(const std::vector<std::string>& chords);

}  // namespace synth
