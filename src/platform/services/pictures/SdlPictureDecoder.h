#pragma once

#include "platform/services/pictures/PictureDecoder.h"

namespace services {

// PNG and JPEG through SDL_image, after the header has been checked, into straight RGBA.
class SdlPictureDecoder final : public PictureDecoder {
  public:
    std::shared_ptr<const engine::Picture> Decode(std::string_view bytes,
                                                  std::string& error) override;
};

}  // namespace services
