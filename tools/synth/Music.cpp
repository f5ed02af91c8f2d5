/*
 * Describes four pieces of music as data and hands each to RenderTrack, which does all the
 * rendering. A piece sets tempo, sections, lead sound, melodic parts and drum parts; the letters
 * at the end of a part choose the sections it plays in. The three level pieces share one form and
 * the two drum helpers, and differ in tempo, notes and balance. Nothing is kept between calls, so
 * each call renders its piece again.
 */
#include "Music.h"

#include <string>

#include "Arrangement.h"

namespace synth {

namespace {

// The level pieces: an intro without the lead, then the main section twice (the second time
// with a counter-line and open hats), a breakdown without kick or snare over other chords,
// twice more, and the fullest section last so the loop falls back into the intro. Four bars
// per section.
constexpr const char* kLevelForm = "iabdabdb";
// Cannot be changed alone: the note lines and chord lists of the level pieces are written out by
// hand for four bars, which is 4 * 16 = 64 steps per section. Only the two helpers below adapt to
// it.
constexpr int kSectionBars = 4;

// One cymbal on the first step of a section.
std::string SectionStart() {
    // One hit and 63 empty steps fill the section exactly, so the cymbal sounds once per section
    // and not once per bar.
    return "x" + std::string(kSectionBars * 16 - 1, '.');
}

// A snare roll over the last bar of a section, leading into the next.
std::string RollIntoNext() {
    // Three empty bars take 48 steps, then the hits fall on steps 48, 52, 56, 58 and 60 to 63. The
    // gaps shrink from four steps to two to one, which gives the sense of speeding up.
    return std::string((kSectionBars - 1) * 16, '.') + "o...o...o.o.oxxx";
}

}  // namespace

// The menu loop: four bars, chord changes once a bar, calm on repeat.

Samples MenuMusic() {
    // No form is given, so the default single section applies, and parts without section letters
    // play throughout. The loop is 64 steps of about 0.163 s, roughly 10.4 s. Kicks come eight
    // steps apart, about 1.3 s, so each dip to 0.75 has long recovered before the next. The fields
    // must stay in the order in which Track declares them, as designated initialisers require.
    return RenderTrack({
        .beatsPerMinute = 92,
        .bars = 4,
        .lead = {Wave::Triangle, 2600.0, 0.004},
        .parts =
            {
                {Instrument::Pad, HeldChords({"A3+C4+E4", "F3+A3+C4", "G3+C4+E4", "G3+B3+D4"}),
                 0.34f, Bus::Ducked},
                {Instrument::Bass,
                 "A2 - - . A2 - . . E2 - - . A2 - G2 - | "
                 "F2 - - . F2 - . . C3 - - . F2 - E2 - | "
                 "C3 - - . C3 - . . G2 - - . C3 - D3 - | "
                 "G2 - - . G2 - . . D3 - - . G2 - B2 -",
                 0.52f, Bus::Ducked},
                {Instrument::Lead,
                 "E5 - - - . . C5 - D5 - E5 - - - . . | "
                 "F5 - - - E5 - C5 - - - - - . . . . | "
                 "E5 - - - . . G5 - - - E5 - D5 - C5 - | "
                 "D5 - - - - - - - B4 - - - . . . .",
                 0.3f, Bus::Echoed},
            },
        .drums =
            {
                {Drum::Kick, "x.......x.......", 0.5f},
                {Drum::Snare, "....o.......o...", 0.5f},
                {Drum::ClosedHat, "..x...x...x...x.", 0.25f},
            },
        .duckDepth = 0.25f,
    });
}

// Eight sections of 64 steps at 0.15 s make a loop of 76.8 s. Pad, bass, pluck and lead follow the
// same chords bar by bar, so a chord has to be changed in all of them: in the second bar of the
// main section the pad holds E3+G3+C4, the bass plays C and the pluck runs over E, C and G.
// Section d has its own pad, bass and lead, because its chords differ. It has no kick, and the
// last one before it falls 0.6 s earlier, beyond the 0.3 s dip, so its ducked parts play at full
// gain.
Samples LevelMusic1() {
    return RenderTrack({
        .beatsPerMinute = 100,
        .bars = kSectionBars,
        .form = kLevelForm,
        .lead = {Wave::Square, 1900.0, 0.004},
        .parts =
            {
                {Instrument::Pad, HeldChords({"E3+G3+B3", "E3+G3+C4", "D3+G3+B3", "D3+F#3+A3"}),
                 0.24f, Bus::Ducked, "iab"},
                {Instrument::Pad, HeldChords({"C3+E3+G3", "D3+F#3+A3", "B2+E3+G3", "B2+D#3+F#3"}),
                 0.34f, Bus::Ducked, "d"},
                {Instrument::Bass,
                 "E2 . E2 . E3 . E2 . E2 . E2 . E3 . E2 . | "
                 "C2 . C2 . C3 . C2 . C2 . C2 . C3 . C2 . | "
                 "G2 . G2 . G3 . G2 . G2 . G2 . G3 . G2 . | "
                 "D2 . D2 . D3 . D2 . D2 . D2 . D3 . F#2 .",
                 0.75f, Bus::Ducked, "iab"},
                {Instrument::Bass,
                 "C2 - - - - - - - - - - - - - - . | D2 - - - - - - - - - - - - - - . | "
                 "E2 - - - - - - - - - - - - - - . | B1 - - - - - - - B1 - - - - - - .",
                 0.55f, Bus::Ducked, "d"},
                {Instrument::Lead,
                 "B4 - - - G4 - B4 - E5 - - - D5 - B4 - | "
                 "C5 - - - - - G4 - E4 - G4 - C5 - D5 - | "
                 "D5 - - - B4 - D5 - G5 - - - F#5 - D5 - | "
                 "A4 - - - - - F#4 - A4 - - - D5 - - -",
                 0.22f, Bus::Echoed, "ab"},
                {Instrument::Pluck,
                 "E5 B4 G4 B4 E5 B4 G4 B4 E5 B4 G4 B4 E5 B4 G4 B4 | "
                 "E5 C5 G4 C5 E5 C5 G4 C5 E5 C5 G4 C5 E5 C5 G4 C5 | "
                 "D5 B4 G4 B4 D5 B4 G4 B4 D5 B4 G4 B4 D5 B4 G4 B4 | "
                 "D5 A4 F#4 A4 D5 A4 F#4 A4 D5 A4 F#4 A4 D5 A4 F#4 A4",
                 0.09f, Bus::Ducked, "b"},
                {Instrument::Lead,
                 "G4 - - - - - - - E4 - - - - - - - | F#4 - - - - - - - A4 - - - - - - - | "
                 "G4 - - - - - - - B4 - - - - - - - | F#4 - - - - - - - D#4 - - - - - - -",
                 0.2f, Bus::Echoed, "d"},
            },
        .drums =
            {
                {Drum::Kick, "x...x...x...x...", 0.5f, "iab"},
                {Drum::Snare, "....x.......x...", 0.45f, "ab"},
                {Drum::ClosedHat, "o.x.o.x.o.x.o.x.", 0.35f, "iab"},
                {Drum::ClosedHat, "..x...x...x...x.", 0.22f, "d"},
                {Drum::OpenHat, "..............x.", 0.2f, "b"},
                {Drum::Cymbal, SectionStart(), 0.3f, "abd"},
                {Drum::Snare, RollIntoNext(), 0.4f, "d"},
            },
        .duckDepth = 0.4f,
    });
}

// At 108 beats per minute a step lasts about 0.139 s and the loop about 71 s. The kicks fall on
// steps 0, 6 and 10 of a bar, so the gaps are uneven at six, four and six steps, and the ducked
// parts pulse with them. Even the shortest gap, about 0.56 s, outlasts the dip, so the gain
// returns to 1 each time after falling to 0.65. The last bar of section d brings in C sharp in
// both pad and lead, over an A in the bass; keep them together when editing.
Samples LevelMusic2() {
    return RenderTrack({
        .beatsPerMinute = 108,
        .bars = kSectionBars,
        .form = kLevelForm,
        .lead = {Wave::Saw, 1700.0, 0.003},
        .parts =
            {
                {Instrument::Pad, HeldChords({"D3+F3+A3", "D3+F3+Bb3", "C3+F3+A3", "C3+E3+G3"}),
                 0.24f, Bus::Ducked, "iab"},
                {Instrument::Pad, HeldChords({"G3+Bb3+D4", "F3+Bb3+D4", "E3+G3+C4", "E3+A3+C#4"}),
                 0.34f, Bus::Ducked, "d"},
                {Instrument::Bass,
                 "D2 - . D2 . . D3 . D2 - . D2 . . C3 . | "
                 "Bb1 - . Bb1 . . Bb2 . Bb1 - . Bb1 . . A2 . | "
                 "F2 - . F2 . . F3 . F2 - . F2 . . E2 . | "
                 "C2 - . C2 . . C3 . C2 - . C2 . . E2 .",
                 0.75f, Bus::Ducked, "iab"},
                {Instrument::Bass,
                 "G1 - - - - - - - - - - - - - - . | Bb1 - - - - - - - - - - - - - - . | "
                 "C2 - - - - - - - - - - - - - - . | A1 - - - - - - - A1 - - - - - - .",
                 0.55f, Bus::Ducked, "d"},
                {Instrument::Lead,
                 "A4 . D5 . F5 - E5 - D5 - A4 - . . . . | "
                 "Bb4 . D5 . F5 - G5 - F5 - D5 - . . . . | "
                 "A4 . C5 . F5 - E5 - C5 - A4 - . . G4 - | "
                 "E4 - - - G4 - - - C5 - - - E5 - D5 -",
                 0.38f, Bus::Echoed, "ab"},
                {Instrument::Pluck,
                 "D5 A4 F4 A4 D5 A4 F4 A4 D5 A4 F4 A4 D5 A4 F4 A4 | "
                 "D5 Bb4 F4 Bb4 D5 Bb4 F4 Bb4 D5 Bb4 F4 Bb4 D5 Bb4 F4 Bb4 | "
                 "C5 A4 F4 A4 C5 A4 F4 A4 C5 A4 F4 A4 C5 A4 F4 A4 | "
                 "C5 G4 E4 G4 C5 G4 E4 G4 C5 G4 E4 G4 C5 G4 E4 G4",
                 0.09f, Bus::Ducked, "b"},
                {Instrument::Lead,
                 "D5 - - - - - - - Bb4 - - - - - - - | D5 - - - - - - - F5 - - - - - - - | "
                 "E5 - - - - - - - G5 - - - - - - - | E5 - - - - - - - C#5 - - - - - - -",
                 0.3f, Bus::Echoed, "d"},
            },
        .drums =
            {
                {Drum::Kick, "x.....x...x.....", 0.5f, "iab"},
                {Drum::Snare, "....x.......x...", 0.45f, "ab"},
                {Drum::ClosedHat, "xoxoxoxoxoxoxoxo", 0.24f, "iab"},
                {Drum::ClosedHat, "x...x...x...x...", 0.18f, "d"},
                {Drum::OpenHat, "......x.......x.", 0.18f, "b"},
                {Drum::Cymbal, SectionStart(), 0.3f, "abd"},
                {Drum::Snare, RollIntoNext(), 0.4f, "d"},
            },
        .duckDepth = 0.35f,
    });
}

// The fastest piece: a step lasts about 0.134 s and the loop about 68.6 s. Here the pluck carries
// more of the music, playing in the intro, in b and, with a second line over the other chords, in
// d; only section a goes without it. The closed hat runs through all sections, so it keeps the
// beat going in d, where the kick drops out. The lead's echo trails by three steps, about 0.4 s,
// and the repeats from the closing section wrap round into the intro, which has no lead of its
// own.
Samples LevelMusic3() {
    return RenderTrack({
        .beatsPerMinute = 112,
        .bars = kSectionBars,
        .form = kLevelForm,
        .lead = {Wave::Square, 2300.0, 0.005},
        .parts =
            {
                {Instrument::Pad, HeldChords({"G3+Bb3+D4", "G3+Bb3+Eb4", "F3+Bb3+D4", "F3+A3+C4"}),
                 0.2f, Bus::Ducked, "iab"},
                {Instrument::Pad, HeldChords({"Eb3+G3+Bb3", "F3+A3+C4", "G3+Bb3+D4", "D3+F#3+A3"}),
                 0.32f, Bus::Ducked, "d"},
                {Instrument::Bass,
                 "G2 . G3 . G2 . G3 . G2 . G3 . G2 . F3 . | "
                 "Eb2 . Eb3 . Eb2 . Eb3 . Eb2 . Eb3 . Eb2 . D3 . | "
                 "Bb1 . Bb2 . Bb1 . Bb2 . Bb1 . Bb2 . Bb1 . C3 . | "
                 "F2 . F3 . F2 . F3 . F2 . F3 . F2 . F#2 .",
                 0.72f, Bus::Ducked, "iab"},
                {Instrument::Bass,
                 "Eb2 - - - - - - - - - - - - - - . | F2 - - - - - - - - - - - - - - . | "
                 "G2 - - - - - - - - - - - - - - . | D2 - - - - - - - D2 - - - - - - .",
                 0.55f, Bus::Ducked, "d"},
                {Instrument::Pluck,
                 "G4 Bb4 D5 Bb4 G4 Bb4 D5 Bb4 G4 Bb4 D5 Bb4 G4 Bb4 D5 Bb4 | "
                 "G4 Bb4 Eb5 Bb4 G4 Bb4 Eb5 Bb4 G4 Bb4 Eb5 Bb4 G4 Bb4 Eb5 Bb4 | "
                 "F4 Bb4 D5 Bb4 F4 Bb4 D5 Bb4 F4 Bb4 D5 Bb4 F4 Bb4 D5 Bb4 | "
                 "F4 A4 C5 A4 F4 A4 C5 A4 F4 A4 C5 A4 F4 A4 C5 A4",
                 0.1f, Bus::Ducked, "ib"},
                {Instrument::Pluck,
                 "G4 Bb4 Eb5 Bb4 G4 Bb4 Eb5 Bb4 G4 Bb4 Eb5 Bb4 G4 Bb4 Eb5 Bb4 | "
                 "A4 C5 F5 C5 A4 C5 F5 C5 A4 C5 F5 C5 A4 C5 F5 C5 | "
                 "G4 Bb4 D5 Bb4 G4 Bb4 D5 Bb4 G4 Bb4 D5 Bb4 G4 Bb4 D5 Bb4 | "
                 "F#4 A4 D5 A4 F#4 A4 D5 A4 F#4 A4 D5 A4 F#4 A4 D5 A4",
                 0.1f, Bus::Ducked, "d"},
                {Instrument::Lead,
                 "D5 - - - - - Bb4 - C5 - D5 - - - G5 - | "
                 "G5 - - - F5 - Eb5 - - - D5 - - - . . | "
                 "D5 - - - - - F5 - - - D5 - Bb4 - C5 - | "
                 "C5 - - - - - - - A4 - - - . . . .",
                 0.22f, Bus::Echoed, "ab"},
                {Instrument::Lead,
                 "Bb4 - - - - - - - G4 - - - - - - - | C5 - - - - - - - A4 - - - - - - - | "
                 "D5 - - - - - - - Bb4 - - - - - - - | A4 - - - - - - - F#4 - - - - - - -",
                 0.2f, Bus::Echoed, "d"},
            },
        .drums =
            {
                {Drum::Kick, "x...x...x...x...", 0.5f, "iab"},
                {Drum::Snare, "....x.......x..o", 0.45f, "ab"},
                {Drum::ClosedHat, "..x...x...x...x.", 0.35f, "iabd"},
                {Drum::OpenHat, "..............x.", 0.16f, "ab"},
                {Drum::Cymbal, SectionStart(), 0.3f, "abd"},
                {Drum::Snare, RollIntoNext(), 0.4f, "d"},
            },
        .duckDepth = 0.4f,
    });
}

}  // namespace synth
