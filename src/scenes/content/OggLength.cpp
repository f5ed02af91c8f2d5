#include "scenes/content/OggLength.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string_view>
#include <vector>

namespace scenes {

namespace {

constexpr std::size_t kPageHeader = 27;                          // up to and with the segment count
constexpr std::streamoff kTailSearch = 65536 + 2 * kPageHeader;  // more than the longest page

std::uint64_t LittleEndian(const unsigned char* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
    return v;
}

bool PageAt(const std::vector<unsigned char>& b, std::size_t at) {
    return at + kPageHeader <= b.size() &&
           std::string_view(reinterpret_cast<const char*>(&b[at]), 4) == "OggS" && b[at + 4] == 0;
}

// Header plus body of the page at `at`, or 0 when its segment table runs past the bytes read.
std::size_t PageSize(const std::vector<unsigned char>& b, std::size_t at) {
    const std::size_t segments = b[at + 26];
    if (at + kPageHeader + segments > b.size()) return 0;
    std::size_t body = 0;
    for (std::size_t s = 0; s < segments; ++s) body += b[at + kPageHeader + s];
    return kPageHeader + segments + body;
}

std::vector<unsigned char> ReadAt(std::ifstream& in, std::streamoff from, std::streamoff count) {
    std::vector<unsigned char> bytes(static_cast<std::size_t>(std::max<std::streamoff>(count, 0)));
    in.seekg(from);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    in.clear();
    return bytes;
}

}  // namespace

float OggLength(const std::filesystem::path& ogg) {
    std::ifstream in(ogg, std::ios::binary);
    if (!in) return 0;
    in.seekg(0, std::ios::end);
    const std::streamoff fileSize = in.tellg();
    if (fileSize <= 0) return 0;

    // The first page holds the identification header: type 1, "vorbis", version, channels, rate.
    const std::vector<unsigned char> head = ReadAt(in, 0, 512);
    if (!PageAt(head, 0)) return 0;
    const std::size_t firstBody = kPageHeader + head[26];
    if (firstBody + 16 > head.size() || head[firstBody] != 1 ||
        std::string_view(reinterpret_cast<const char*>(&head[firstBody + 1]), 6) != "vorbis") {
        return 0;
    }
    const std::uint64_t serial = LittleEndian(&head[14], 4);
    const std::uint64_t rate = LittleEndian(&head[firstBody + 12], 4);
    if (rate == 0) return 0;

    // The last whole page of the stream that ends a packet carries the sample count. A file
    // cut short plays what it holds.
    const std::streamoff tailFrom = std::max<std::streamoff>(0, fileSize - kTailSearch);
    const std::vector<unsigned char> tail = ReadAt(in, tailFrom, fileSize - tailFrom);
    for (std::size_t at = tail.size() >= kPageHeader ? tail.size() - kPageHeader + 1 : 0;
         at-- > 0;) {
        if (!PageAt(tail, at) || LittleEndian(&tail[at + 14], 4) != serial) continue;
        const std::size_t size = PageSize(tail, at);
        if (size == 0 || at + size > tail.size()) continue;
        const auto granule = static_cast<std::int64_t>(LittleEndian(&tail[at + 6], 8));
        if (granule < 0) continue;  // no packet ends on this page
        return static_cast<float>(static_cast<double>(granule) / static_cast<double>(rate));
    }
    return 0;
}

}  // namespace scenes
