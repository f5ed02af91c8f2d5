/*
 * Reads the size of a PNG or JPEG from its bytes alone. ReadPictureHeader picks the format by the
 * opening bytes, lets Png or Jpeg find the dimensions, then applies the checks common to both: an
 * end marker near the tail, no side above the limit, none of 0. The first check that fails sets
 * the error and nothing is returned.
 */
#include <algorithm>
#include <cstdint>

#include "platform/engine/ui/PictureDecoder.h"

namespace engine {

namespace {

unsigned Byte(std::string_view b, std::size_t i) {
    // Through unsigned char, so that 0xFF reads as 255 and not as -1 where char is signed.
    return static_cast<unsigned char>(b[i]);
}

// Most significant byte first: 00 00 05 00 gives 1280. The caller must have checked that i + 3 is
// within the body.
std::uint32_t Big32(std::string_view b, std::size_t i) {
    return (Byte(b, i) << 24) | (Byte(b, i + 1) << 16) | (Byte(b, i + 2) << 8) | Byte(b, i + 3);
}

unsigned Big16(std::string_view b, std::size_t i) {
    return (Byte(b, i) << 8) | Byte(b, i + 1);
}

std::optional<PictureHeader> Png(std::string_view b, std::string& error) {
    // Signature, then the IHDR chunk: length 13, its type, width and height.
    if (b.size() < 24 || Big32(b, 8) != 13 || b.substr(12, 4) != "IHDR") {
        error = "a PNG cut off or damaged before its size";
        return std::nullopt;
    }
    const std::uint32_t w = Big32(b, 16), h = Big32(b, 20);
    // Compared while unsigned, since a side of 2^31 or more would not fit an int; the -1 makes the
    // caller refuse it as too large.
    if (w > static_cast<std::uint32_t>(kMaxPictureSide) ||
        h > static_cast<std::uint32_t>(kMaxPictureSide))
        return PictureHeader{PictureHeader::Format::Png, -1, -1};
    return PictureHeader{PictureHeader::Format::Png, static_cast<int>(w), static_cast<int>(h)};
}

bool IsFrameMarker(unsigned m) {
    // C4, C8 and CC lie in the range but do not start a frame, so they carry no size.
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

std::optional<PictureHeader> Jpeg(std::string_view b, std::string& error) {
    // Past the two bytes of the start marker, which the caller has matched.
    std::size_t i = 2;
    for (;;) {
        while (i < b.size() && Byte(b, i) != 0xFF) ++i;  // stray bytes between segments
        while (i < b.size() && Byte(b, i) == 0xFF) ++i;  // fill bytes
        if (i >= b.size()) break;
        const unsigned marker = Byte(b, i++);
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (marker == 0xD9 || marker == 0xDA) break;  // image end or data before any frame
        if (i + 2 > b.size()) break;
        const unsigned length = Big16(b, i);
        if (length < 2) break;
        if (IsFrameMarker(marker)) {
            // Length (2), sample precision (1), height (2) and width (2) make the 7 bytes; height
            // comes first.
            if (i + 7 > b.size()) break;
            const int h = static_cast<int>(Big16(b, i + 3)), w = static_cast<int>(Big16(b, i + 5));
            return PictureHeader{PictureHeader::Format::Jpeg, w, h};
        }
        // The length counts its own two bytes, so with i at 4 and a length of 16 the next marker
        // is sought from 20. A length running past the body ends the loop at the size check above.
        i += length;
    }
    error = "a JPEG cut off or damaged before its size";
    return std::nullopt;
}

}  // namespace

std::optional<PictureHeader> ReadPictureHeader(std::string_view bytes, std::string& error) {
    std::optional<PictureHeader> header;
    if (bytes.size() >= 8 && bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)) {
        header = Png(bytes, error);
    } else if (bytes.size() >= 3 && Byte(bytes, 0) == 0xFF && Byte(bytes, 1) == 0xD8 &&
               Byte(bytes, 2) == 0xFF) {
        header = Jpeg(bytes, error);
    } else {
        error = "not a PNG or JPEG picture";
        return std::nullopt;
    }
    if (!header) return std::nullopt;
    // Decoders fill a cut-off picture with grey rather than fail: look for its end first.
    const std::string_view tail =
        bytes.substr(bytes.size() - std::min<std::size_t>(bytes.size(), 32));
    // Searching the last 32 bytes rather than matching the very end leaves room for the PNG's
    // closing checksum and a few trailing bytes.
    const bool ended = header->format == PictureHeader::Format::Png
                           ? tail.find("IEND") != std::string_view::npos
                           : tail.find("\xFF\xD9") != std::string_view::npos;
    if (!ended) {
        error = "a picture cut off before its end";
        return std::nullopt;
    }
    const int max = kMaxPictureSide;
    // A side of 4096 passes and 4097 does not; below 0 is Png's sign for too large.
    if (header->width < 0 || header->width > max || header->height < 0 || header->height > max) {
        error =
            "a picture larger than " + std::to_string(max) + "x" + std::to_string(max) + " pixels";
        return std::nullopt;
    }
    if (header->width == 0 || header->height == 0) {
        error = "a picture without pixels";
        return std::nullopt;
    }
    return header;
}

}  // namespace engine
