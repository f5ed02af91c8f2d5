#pragma once

#include "platform/engine/ui/PictureDecoder.h"

namespace services {

using engine::PictureDecoder;
using engine::PictureHeader;
using engine::ReadPictureHeader;

// Reads only the header, and makes a picture of that size in one flat colour: for tests that
// need the refusals but no image library.
class SandboxPictureDecoder final : public PictureDecoder {
  public:
    std::shared_ptr<const engine::Picture> Decode(std::string_view bytes, std::string_view source,
                                                  std::string& error) override;
};

}  // namespace services
