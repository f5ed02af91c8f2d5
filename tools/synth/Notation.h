#pragma once

#include <string_view>
#include <vector>

namespace synth {

// Music is written one token per sixteenth step, separated by spaces:
//   "A4", "C#5", "Bb2"   a note starts (octave 4 holds the A at 440 Hz)
//   "A3+C4+E4"           a chord starts
//   "-"                  the note before is held one more step
//   "."                  silence
//   "|"                  a bar line, only for the reader
// Drum lines are one character per step: 'x' a hit, 'o' a soft hit, '.' nothing; spaces and
// '|' are ignored. A line shorter than the track repeats to fill it.

struct Note {
    int start;   // step
    int length;  // steps
    std::vector<double> frequencies;
};

struct Hit {
    int step;
    float velocity;
};

// Frequency in Hz of a note name such as "A4" or "F#2". Throws std::invalid_argument.
double NoteFrequency(std::string_view name);

// Throws std::invalid_argument naming the bad token or a length that does not fit `steps`.
std::vector<Note> ParseNotes(std::string_view line, int steps);
std::vector<Hit> ParseHits(std::string_view line, int steps);

}  // namespace synth
