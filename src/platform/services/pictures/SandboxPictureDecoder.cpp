/*
 * Makes a flat picture from a PNG or JPEG body without decoding its pixels: ReadPictureHeader
 * gives the size, or the reason for refusing.
 */
#include "platform/services/pictures/SandboxPictureDecoder.h"

namespace services {

std::shared_ptr<const engine::Picture> SandboxPictureDecoder::Decode(std::string_view bytes,
                                                                     std::string_view,
                                                                     std::string& error) {
    const auto header = ReadPictureHeader(bytes, error);
    if (!header) return nullptr;
    auto picture = std::make_shared<engine::Picture>();
    picture->width = header->width;
    picture->height = header->height;
    // Alpha is 0x80 too, so the grey is half transparent.
    picture->rgba.assign(static_cast<std::size_t>(header->width) * header->height * 4, 0x80);
    return picture;
}

}  // namespace services
