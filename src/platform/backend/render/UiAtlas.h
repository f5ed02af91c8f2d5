#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/backend/render/ShelfPacker.h"
#include "platform/engine/ui/PictureDecoder.h"

namespace backend {

// Premultiplied RGBA pixels, rows from the top, with a serial that no other content shares:
// a string set again or a picture loaded again gets a new one.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgba;
    std::uint64_t serial = 0;
    // Outside these columns and rows (from the top) every pixel is clear, with a clear one more
    // on each side where the image has it: a quad need not cover more. The whole image until
    // FindInk is run, and for an image that is clear all over.
    int inkX = 0, inkY = 0, inkWidth = 0, inkHeight = 0;
    bool inked = false;
};

// Sets `image`'s ink from its pixels.
void FindInk(PixelImage& image);

std::uint64_t NewPixelSerial();

// Where an image is drawn from. Moves when the atlas packs again, so quads take their
// texture coordinates from it only when they are written.
struct AtlasSlot {
    GLuint texture = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int textureWidth = 1, textureHeight = 1;
};

// The UI's strings and small pictures in one texture, so that a canvas draws in one go and
// software GL keeps one texture's state instead of one a string. It keeps a copy of what it
// holds: when full it packs again what was used lately, then grows. Images too large for it
// get a texture of their own. Sampled without mipmaps: the UI draws at the window's pixels.
class UiAtlas {
  public:
    static constexpr int kWidth = 1024;
    static constexpr int kFirstHeight = 256;
    static constexpr int kMaxHeight = 2048;
    static constexpr int kMaxShared = 256;  // larger on either side: a texture of its own
    static constexpr int kMaxSide = engine::kMaxPictureSide;  // larger on either side: not drawn
    static constexpr long kKeepFrames = 300;

    UiAtlas();
    ~UiAtlas();
    UiAtlas(const UiAtlas&) = delete;
    UiAtlas& operator=(const UiAtlas&) = delete;

    // Where `image` is, placed first if new. nullptr for an empty or oversized image, or one
    // that finds no room even in the tallest atlas (reported once). Slots stay valid until
    // NextFrame.
    const AtlasSlot* Place(const PixelImage& image);
    // Forgets images not placed for a while.
    void NextFrame();
    int height() const { return height_; }

  private:
    struct Entry {
        PixelImage padded;  // with a clear border, so that filtering never reaches a neighbour
        AtlasSlot slot;
        bool own = false;  // its own texture rather than the atlas
        long lastUsed = 0;
    };
    bool Pack(Entry& entry, bool tallestFirst = false);
    // False when something used lately found no room.
    bool Repack(int height);
    // The shortest atlas that what was used lately may fit in with room to spare.
    int HeightForUse() const;
    void Upload(const Entry& entry) const;

    GLuint texture_ = 0;
    int height_ = kFirstHeight;
    ShelfPacker packer_;
    std::unordered_map<std::uint64_t, Entry> entries_;
    long frame_ = 0;
    bool fullWarned_ = false;
};

}  // namespace backend
