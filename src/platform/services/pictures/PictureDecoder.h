#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/ui/Picture.h"

namespace services {

// Turns a downloaded body into pixels. Only PNG and JPEG are read; anything else, a truncated
// file, or one whose header claims more than kMaxSide pixels on a side is refused from its
// header, before any pixels are allocated. Answers null and one line saying why when refused.
class PictureDecoder {
  public:
    static constexpr int kMaxSide = 4096;

    virtual ~PictureDecoder() = default;
    virtual std::shared_ptr<const engine::Picture> Decode(std::string_view bytes,
                                                          std::string& error) = 0;
};

// What a picture's header says, read without decoding it.
struct PictureHeader {
    enum class Format { Png, Jpeg };
    Format format;
    int width;
    int height;
};

// The header of a PNG or JPEG body; nothing, with a reason, for any other body, one cut off
// before its dimensions, or dimensions of 0 or above PictureDecoder::kMaxSide.
std::optional<PictureHeader> ReadPictureHeader(std::string_view bytes, std::string& error);

// Reads only the header, and makes a picture of that size in one flat colour: for tests that
// need the refusals but no image library.
class SandboxPictureDecoder final : public PictureDecoder {
  public:
    std::shared_ptr<const engine::Picture> Decode(std::string_view bytes,
                                                  std::string& error) override;
};

}  // namespace services
