/*
 * Turns lines of text music into timed notes and drum hits that start at whole steps. Both parsers
 * read one pattern, let Repeats check that it divides the track length, then copy it with shifted
 * start steps until the track is full. Bad text throws std::invalid_argument, so a caller gets a
 * complete list or nothing.
 */
#include "Notation.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace synth {
namespace {

// Only spaces separate tokens, so a bar line needs a space on both sides to be dropped. The views
// point into `line` and must not outlive its text.
std::vector<std::string_view> SplitTokens(std::string_view line) {
    std::vector<std::string_view> tokens;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t begin = line.find_first_not_of(' ', at);
        if (begin == std::string_view::npos) break;
        const std::size_t end = std::min(line.find(' ', begin), line.size());
        const std::string_view token = line.substr(begin, end - begin);
        if (token != "|") tokens.push_back(token);
        at = end;
    }
    return tokens;
}

std::vector<double> ChordFrequencies(std::string_view token) {
    std::vector<double> frequencies;
    std::size_t at = 0;
    while (true) {
        const std::size_t plus = token.find('+', at);
        // At the last name `plus` is npos and substr cuts the huge count to the end of the token.
        // "A3+" leaves an empty name, which NoteFrequency rejects.
        frequencies.push_back(NoteFrequency(token.substr(at, plus - at)));
        if (plus == std::string_view::npos) break;
        at = plus + 1;
    }
    return frequencies;
}

int Repeats(std::size_t patternSteps, int steps, std::string_view line) {
    // Zero is tested first because it would be the divisor. A pattern of 16 steps in a track of 64
    // gives 4; 12 in 64 throws.
    if (patternSteps == 0 || static_cast<std::size_t>(steps) % patternSteps != 0) {
        throw std::invalid_argument("pattern of " + std::to_string(patternSteps) +
                                    " steps does not fill " + std::to_string(steps) + " steps: \"" +
                                    std::string(line) + "\"");
    }
    return steps / static_cast<int>(patternSteps);
}

}  // namespace

double NoteFrequency(std::string_view name) {
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    const auto fail = [name]() {
        return std::invalid_argument("not a note: \"" + std::string(name) + "\"");
    };
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw fail();
    // A flat or sharp may leave 0..11, which still works: "Cb4" gives -1 and so the same pitch as
    // "B3".
    int semitone = kSemitones[name[0] - 'A'];
    std::size_t at = 1;
    if (name[at] == '#' || name[at] == 'b') {
        semitone += name[at] == '#' ? 1 : -1;
        ++at;
    }
    // The length test comes first, so "A#" fails before name[2] is read.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') throw fail();
    const int octave = name[at] - '0';
    // "A4" gives 12 * 5 + 9 = 69, hence 440 Hz; 12 more doubles the frequency.
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::exp2((midi - 69) / 12.0);
}

std::vector<Note> ParseNotes(std::string_view line, int steps) {
    const std::vector<std::string_view> tokens = SplitTokens(line);
    const int repeats = Repeats(tokens.size(), steps, line);
    std::vector<Note> pattern;
    // True while the last note may still be lengthened, which also guarantees that pattern.back()
    // exists. It starts false, so a pattern cannot open with "-" to hold a note over from its
    // previous repeat.
    bool sounding = false;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::string_view token = tokens[i];
        if (token == "-") {
            if (!sounding) {
                throw std::invalid_argument("'-' holds nothing at step " + std::to_string(i) +
                                            ": \"" + std::string(line) + "\"");
            }
            ++pattern.back().length;
        } else if (token == ".") {
            sounding = false;
        } else {
            pattern.push_back({static_cast<int>(i), 1, ChordFrequencies(token)});
            sounding = true;
        }
    }
    std::vector<Note> notes;
    for (int r = 0; r < repeats; ++r) {
        for (Note note : pattern) {
            // "A4 - . C5" over 8 steps gives starts 0, 3, 4 and 7 with lengths 2, 1, 2 and 1.
            note.start += r * static_cast<int>(tokens.size());
            notes.push_back(std::move(note));
        }
    }
    return notes;
}

std::vector<Hit> ParseHits(std::string_view line, int steps) {
    std::vector<float> pattern;
    for (char c : line) {
        if (c == ' ' || c == '|') continue;
        if (c == 'x')
            pattern.push_back(1.0f);
        else if (c == 'o')
            pattern.push_back(0.45f);
        else if (c == '.')
            pattern.push_back(0.0f);
        else
            throw std::invalid_argument("not a drum step: '" + std::string(1, c) + "'");
    }
    const int repeats = Repeats(pattern.size(), steps, line);
    std::vector<Hit> hits;
    for (int r = 0; r < repeats; ++r) {
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            // Silent steps make no hit but still count towards the pattern length: "x.o." over 8
            // steps hits at 0, 2, 4 and 6.
            if (pattern[i] > 0.0f) {
                hits.push_back(
                    {r * static_cast<int>(pattern.size()) + static_cast<int>(i), pattern[i]});
            }
        }
    }
    return hits;
}

}  // namespace synth
