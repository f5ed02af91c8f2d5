#include "platform/backend/render/UiAtlas.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <tuple>
#include <utility>

namespace backend {

namespace {

// The size of a texture of its own for a `width` x `height` image: in powers of two, as the
// atlas is, up to a million pixels. Software GL builds its texturing code per kind of texture,
// and a texture of another kind stalls the frame that first draws from it (a few tens of
// milliseconds).
std::pair<int, int> OwnTextureSize(int width, int height) {
    constexpr long kMostRounded = 1L << 20;
    const auto up = [](int side) {
        int p = 1;
        while (p < side) p *= 2;
        return p;
    };
    const int w = up(width), h = up(height);
    if (static_cast<long>(w) * h > kMostRounded) return {width, height};
    return {w, h};
}

GLuint NewTexture(int width, int height) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    return t;
}

PixelImage Padded(const PixelImage& image) {
    PixelImage p;
    p.width = image.width + 2;
    p.height = image.height + 2;
    p.serial = image.serial;
    p.rgba.assign(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height), 0);
    for (int y = 0; y < image.height; ++y) {
        std::copy_n(image.rgba.begin() + static_cast<std::ptrdiff_t>(y) * image.width, image.width,
                    p.rgba.begin() + static_cast<std::ptrdiff_t>(y + 1) * p.width + 1);
    }
    return p;
}

}  // namespace

void FindInk(PixelImage& image) {
    const int w = image.width, h = image.height;
    int x0 = w, x1 = 0, y0 = h, y1 = 0;
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = image.rgba.data() + static_cast<std::ptrdiff_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            if (row[x] == 0) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x + 1);
            y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
        }
    }
    image.inked = x0 < x1;
    if (!image.inked) return;
    // Premultiplied: a clear pixel is all zeros, and filtering next to one brings in nothing.
    image.inkX = std::max(x0 - 1, 0), image.inkY = std::max(y0 - 1, 0);
    image.inkWidth = std::min(x1 + 1, w) - image.inkX;
    image.inkHeight = std::min(y1 + 1, h) - image.inkY;
}

std::uint64_t NewPixelSerial() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

UiAtlas::UiAtlas() : texture_(NewTexture(kWidth, kFirstHeight)) {
    packer_.Reset(kWidth, height_);
}

UiAtlas::~UiAtlas() {
    for (auto& [serial, e] : entries_) {
        if (e.own) glDeleteTextures(1, &e.slot.texture);
    }
    glDeleteTextures(1, &texture_);
}

const AtlasSlot* UiAtlas::Place(const PixelImage& image) {
    if (image.width <= 0 || image.height <= 0 || image.width > kMaxSide ||
        image.height > kMaxSide ||
        image.rgba.size() < static_cast<std::size_t>(image.width) * image.height) {
        return nullptr;
    }
    auto [it, added] = entries_.try_emplace(image.serial);
    Entry& e = it->second;
    e.lastUsed = frame_;
    if (added) {
        e.padded = Padded(image);
        e.slot.width = image.width;
        e.slot.height = image.height;
        if (image.width > kMaxShared || image.height > kMaxShared) {
            e.own = true;
            // The image takes the top left corner; the rest is never sampled.
            std::tie(e.slot.textureWidth, e.slot.textureHeight) =
                OwnTextureSize(e.padded.width, e.padded.height);
            e.slot.texture = NewTexture(e.slot.textureWidth, e.slot.textureHeight);
            e.slot.x = e.slot.y = 1;
            Upload(e);
        }
    }
    // Also one left out when the atlas packed again earlier in this frame.
    if (!e.slot.texture && !Pack(e)) {
        // Full: pack again what is still in use, in a texture as short as that may take (a
        // level's HUD needs less than the menu before it), taller while it is not enough.
        int height = HeightForUse();
        while (!Repack(height) && height < kMaxHeight) height *= 2;
    }
    if (!e.slot.texture && !fullWarned_) {
        fullWarned_ = true;
        std::fprintf(stderr, "ui: the text and picture atlas is full; some are not drawn\n");
    }
    return e.slot.texture ? &e.slot : nullptr;
}

bool UiAtlas::Pack(Entry& e, bool tallestFirst) {
    int x = 0, y = 0;
    if (!packer_.Place(e.padded.width, e.padded.height, x, y, tallestFirst)) return false;
    e.slot.texture = texture_;
    e.slot.x = x + 1;
    e.slot.y = y + 1;
    e.slot.textureWidth = kWidth;
    e.slot.textureHeight = height_;
    Upload(e);
    return true;
}

int UiAtlas::HeightForUse() const {
    long used = 0;
    for (const auto& [serial, e] : entries_) {
        if (!e.own && frame_ - e.lastUsed < kKeepFrames)
            used += static_cast<long>(e.padded.width) * e.padded.height;
    }
    // Shelves waste some of each row: a quarter kept free packs at the first try.
    int height = kFirstHeight;
    while (height < kMaxHeight && used * 4 > static_cast<long>(kWidth) * height * 3) height *= 2;
    return height;
}

bool UiAtlas::Repack(int height) {
    if (height != height_) {
        glDeleteTextures(1, &texture_);
        height_ = height;
        texture_ = NewTexture(kWidth, height_);
    }
    packer_.Reset(kWidth, height_);
    std::vector<Entry*> shared;
    for (auto& [serial, e] : entries_) {
        if (e.own) continue;
        e.slot.texture = 0;
        // Only what was used lately comes back; the rest goes at the next sweep.
        if (frame_ - e.lastUsed < kKeepFrames) shared.push_back(&e);
    }
    // Tallest first packs shelves the tightest.
    std::sort(shared.begin(), shared.end(),
              [](const Entry* a, const Entry* b) { return a->padded.height > b->padded.height; });
    bool all = true;
    for (Entry* e : shared) all = Pack(*e, true) && all;
    return all;
}

void UiAtlas::Upload(const Entry& e) const {
    glBindTexture(GL_TEXTURE_2D, e.slot.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, e.slot.x - 1, e.slot.y - 1, e.padded.width, e.padded.height,
                    GL_RGBA, GL_UNSIGNED_BYTE, e.padded.rgba.data());
}

void UiAtlas::NextFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& e = it->second;
        // An entry that found no room at all is tried again when next asked for.
        if (frame_ - e.lastUsed < kKeepFrames && (e.own || e.slot.texture)) {
            ++it;
            continue;
        }
        if (e.own) glDeleteTextures(1, &e.slot.texture);
        it = entries_.erase(it);
    }
}

}  // namespace backend
