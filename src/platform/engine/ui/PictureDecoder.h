#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/ui/Picture.h"

namespace engine {

// What a picture's header says, read without decoding it.
struct PictureHeader {
    enum class Format { Png, Jpeg };
    Format format;
    int width;
    int height;
};

// The largest side of any picture the game decodes, downloaded or from its content.
constexpr int kMaxPictureSide = 4096;

// The header of a PNG or JPEG body; nothing, with a reason, for any other body, one cut off
// before its dimensions or its end, or dimensions of 0 or above kMaxPictureSide. Pure byte
// parsing, so that every loader can refuse a picture before it allocates any pixels.
std::optional<PictureHeader> ReadPictureHeader(std::string_view bytes, std::string& error);

// Turns a picture's bytes into pixels. Only PNG and JPEG are read; anything ReadPictureHeader
// refuses is refused before any pixels are allocated. Answers null and one line saying why
// when refused. `source` (a file or an address) names the picture in what the image library
// says along the way.
class PictureDecoder {
  public:
    virtual ~PictureDecoder() = default;
    virtual std::shared_ptr<const Picture> Decode(std::string_view bytes, std::string_view source,
                                                  std::string& error) = 0;
};

}  // namespace engine
