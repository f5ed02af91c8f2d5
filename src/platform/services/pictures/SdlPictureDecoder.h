#pragma once

#include "platform/engine/ui/PictureDecoder.h"

namespace services {

using engine::PictureDecoder;
using engine::PictureHeader;
using engine::ReadPictureHeader;

// After the header has been checked: PNG through libpng (whose messages then name the
// picture), JPEG through SDL_image; into straight RGBA.
class SdlPictureDecoder final : public PictureDecoder {
  public:
    std::shared_ptr<const engine::Picture> Decode(std::string_view bytes, std::string_view source,
                                                  std::string& error) override;
};

}  // namespace services
