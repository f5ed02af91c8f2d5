// Writes every sound the game ships, from code, into one folder:
//   slipstream_synth content/audio
// The output depends only on this program, so the same build always writes the same bytes.

#include <cstddef>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "Effects.h"
#include "Levels.h"
#include "Music.h"
#include "Ogg.h"
#include "Wav.h"

namespace {

enum class Format { Wav, Ogg };

struct SoundFile {
    const char* name;
    synth::Samples (*render)();
    double peakDecibels;
    Format format = Format::Wav;
    int sections = 1;  // parts whose loudness is reported one by one
};

// Music is long and streamed by the game, so it is compressed; effects and short loops stay
// PCM, which the game keeps in memory ready to play at once.
constexpr float kMusicQuality = 0.3f;

// Music sits lower than effects so effects read clearly over it; menu sounds are the softest
// effects because they are heard most.
constexpr SoundFile kSounds[] = {
    {"music_menu.ogg", synth::MenuMusic, -4.5, Format::Ogg},
    {"music_level_1.ogg", synth::LevelMusic1, -4.5, Format::Ogg, 8},
    {"music_level_2.ogg", synth::LevelMusic2, -4.5, Format::Ogg, 8},
    {"music_level_3.ogg", synth::LevelMusic3, -4.5, Format::Ogg, 8},
    {"ambient_tunnel.wav", synth::TunnelAmbience, -8.0},
    {"engine_wind.wav", synth::EngineAndWind, -6.0},
    {"click.wav", synth::ButtonClick, -3.0},
    {"arrow_click.wav", synth::ArrowClick, -3.0},
    {"tick.wav", synth::CountdownTick, -3.0},
    {"coin.wav", synth::CoinPickup, -2.0},
    {"fail.wav", synth::Fail, -1.5},
    {"level_complete.wav", synth::LevelComplete, -1.5},
    {"level_start.wav", synth::LevelStart, -1.5},
    {"gate.wav", synth::GateOpening, -1.5},
    {"crash.wav", synth::Crash, -1.0},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argc > 0 ? argv[0] : "slipstream_synth");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    try {
        std::filesystem::create_directories(folder);
        for (const SoundFile& sound : kSounds) {
            synth::Samples samples = sound.render();
            synth::NormalizePeak(samples, sound.peakDecibels);
            if (sound.format == Format::Ogg) {
                synth::WriteOgg(folder / sound.name, samples, kMusicQuality);
            } else {
                synth::WriteWav(folder / sound.name, samples);
            }
            std::printf("%-20s %6.2f s  peak %5.1f dBFS  loudness (RMS dBFS)", sound.name,
                        synth::SecondsAt(samples.size()), synth::ToDecibels(synth::Peak(samples)));
            const std::size_t part = samples.size() / static_cast<std::size_t>(sound.sections);
            for (int s = 0; s < sound.sections; ++s) {
                const auto from = samples.begin() + static_cast<std::ptrdiff_t>(part * s);
                std::printf(" %5.1f", synth::ToDecibels(synth::Rms({from, from + part})));
            }
            std::printf("\n");
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "slipstream_synth: %s\n", error.what());
        return 1;
    }
    return 0;
}
