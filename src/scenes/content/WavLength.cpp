/*
 * Finds a WAV file's length by walking its chunks: the byte rate comes from "fmt " and the size
 * from "data", and the samples are not read. The "fmt " chunk must come before "data", or the
 * result is 0.
 */
#include "scenes/content/WavLength.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string_view>

namespace scenes {

namespace {

// The top byte is widened first, since shifting it as an int could reach the sign bit.
std::uint32_t Le32(const unsigned char* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

float WavLength(const std::filesystem::path& wav) {
    std::ifstream in(wav, std::ios::binary);
    if (!in) return 0;
    in.seekg(0, std::ios::end);
    const std::streamoff fileSize = in.tellg();
    in.seekg(0);
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), sizeof riff)) return 0;
    if (std::string_view(reinterpret_cast<char*>(riff), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<char*>(riff) + 8, 4) != "WAVE") {
        return 0;
    }
    std::uint32_t byteRate = 0;
    std::streamoff at = 12;
    while (at + 8 <= fileSize) {
        unsigned char header[8];
        // Seeks each time, because reading "fmt " leaves the stream inside that chunk.
        in.seekg(at);
        if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return 0;
        const std::string_view id(reinterpret_cast<char*>(header), 4);
        const std::uint32_t size = Le32(header + 4);
        const std::streamoff body = at + 8;
        if (id == "fmt ") {
            unsigned char fmt[12];
            if (size < sizeof fmt || !in.read(reinterpret_cast<char*>(fmt), sizeof fmt)) return 0;
            byteRate = Le32(fmt + 8);
        } else if (id == "data") {
            if (byteRate == 0) return 0;
            // A file cut short plays what it holds.
            const std::streamoff present = std::min<std::streamoff>(size, fileSize - body);
            // For example, 176400 bytes at 88200 a second give 2 seconds.
            return static_cast<float>(static_cast<double>(present) / byteRate);
        }
        // Chunks are padded to an even size.
        at = body + size + (size & 1);
    }
    return 0;
}

}  // namespace scenes
