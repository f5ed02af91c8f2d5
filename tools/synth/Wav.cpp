/*
 * Builds a complete WAV file in memory, a 44-byte header followed by 16-bit samples, and passes it
 * to ReplaceFile. Sizes are checked before any bytes are built.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "ReplaceFile.h"

namespace synth {
namespace {

constexpr std::uint16_t kChannels = 1;
constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::uint16_t kBlockAlign = kChannels * kBitsPerSample / 8;
// Bytes between the RIFF size field and the samples: 4 for "WAVE", 24 for the format chunk and 8
// for the data chunk's header.
constexpr std::uint32_t kHeaderAfterSize = 36;

// WAV is little-endian whatever the machine, so bytes are placed one by one.
void Put16(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xff));
    out.push_back(static_cast<char>(value >> 8));
}

void Put32(std::string& out, std::uint32_t value) {
    // Lowest byte first: 22050, or 0x5622, becomes 22 56 00 00.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(value >> shift));
}

std::string Encode(const Samples& samples) {
    const std::size_t dataBytes = samples.size() * kBlockAlign;
    // The limit leaves room for the header, since the RIFF size must also fit in 32 bits.
    if (dataBytes > std::numeric_limits<std::uint32_t>::max() - kHeaderAfterSize) {
        throw std::runtime_error("sound too long for a WAV file");
    }
    std::string out;
    out.reserve(dataBytes + 44);
    out += "RIFF";
    Put32(out, static_cast<std::uint32_t>(kHeaderAfterSize + dataBytes));
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);  // integer PCM
    Put16(out, kChannels);
    Put32(out, kSampleRate);
    Put32(out, kSampleRate * kBlockAlign);
    Put16(out, kBlockAlign);
    Put16(out, kBitsPerSample);
    out += "data";
    Put32(out, static_cast<std::uint32_t>(dataBytes));
    for (float s : samples) {
        const float clamped = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        // Scaling by 32767 keeps both ends in range: 1 gives 32767 and -1 gives -32767.
        const auto value = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
        Put16(out, static_cast<std::uint16_t>(value));
    }
    return out;
}

}  // namespace

void WriteWav(const std::filesystem::path& path, const Samples& samples) {
    ReplaceFile(path, Encode(samples));
}

}  // namespace synth
