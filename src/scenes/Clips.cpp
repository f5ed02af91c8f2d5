/*
 * Makes clips from the WAV files of the content folder and keeps them by name. Get answers from
 * its cache first; on a miss it builds a clip whose length WavLength works out from the chunk
 * headers, without reading the sound itself.
 */
#include "scenes/Clips.h"

#include <cstdint>
#include <cstdio>
#include <fstream>

#include "scenes/Content.h"

namespace scenes {

namespace {
// The top byte is widened to unsigned first, since 128 or more shifted by 24 does not fit a 32-bit
// int.
std::uint32_t Le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
}  // namespace

float Clips::WavLength(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[12];
    if (!in.read(reinterpret_cast<char*>(head), 12) || std::string(head, head + 4) != "RIFF" ||
        std::string(head + 8, head + 12) != "WAVE") {
        return 0;
    }
    std::uint32_t byteRate = 0;
    unsigned char chunk[8];
    // Walk the chunks: "fmt " gives the byte rate, "data" the amount of sound.
    while (in.read(reinterpret_cast<char*>(chunk), 8)) {
        const std::string id(chunk, chunk + 4);
        const std::uint32_t size = Le32(chunk + 4);
        if (id == "fmt " && size >= 16) {
            unsigned char fmt[16];
            if (!in.read(reinterpret_cast<char*>(fmt), 16)) return 0;
            byteRate = Le32(fmt + 8);
            // Chunks are padded to an even size: an 18-byte fmt has 2 bytes left to skip, a
            // 17-byte one has 1 and a pad byte.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (id == "data") {
            // 88200 bytes at 44100 a second give 2 s; data met before fmt gives 0.
            return byteRate ? static_cast<float>(size) / static_cast<float>(byteRate) : 0;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return 0;
}

engine::ClipRef Clips::Get(const std::string& name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    const std::string path = Content::Path("audio/" + name + ".wav").string();
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->length = WavLength(path);
    if (clip->length <= 0) std::fprintf(stderr, "sound %s is missing or unreadable; it stays silent\n", path.c_str());
    // A silent clip is kept too, so a bad file is read and reported once.
    cache_[name] = clip;
    return clip;
}

}  // namespace scenes
