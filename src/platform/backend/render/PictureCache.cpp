#include "platform/backend/render/PictureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>

#include "platform/engine/ui/Picture.h"

namespace backend {

namespace {
constexpr long kRetryFrames = 120;
}

PictureCache::PictureCache(std::filesystem::path imagesDir)
    : dir_(std::move(imagesDir)), white_(UploadWhite()) {}

PictureCache::~PictureCache() {
    for (auto& [name, entry] : entries_) DeleteTexture(entry.texture);
    for (auto& [name, entry] : made_) DeleteTexture(entry.texture);
    DeleteTexture(white_);
}

std::filesystem::path PictureCache::PathOf(std::string_view name) const {
    const std::filesystem::path p(name);
    if (p.is_absolute()) return p;
    return p.has_extension() ? dir_ / p : dir_ / (std::string(name) + ".png");
}

PictureCache::Entry& PictureCache::Find(std::string_view name) {
    if (const engine::RuntimePictures::Entry* made = runtime_ ? runtime_->Find(name) : nullptr) {
        auto it = made_.find(name);
        if (it == made_.end()) it = made_.emplace(std::string(name), Entry{}).first;
        Entry& entry = it->second;
        if (entry.serial != made->serial) {
            DeleteTexture(entry.texture);
            entry = Entry{};
            entry.serial = made->serial;
            Upload(*made->picture, entry);
        }
        return entry;
    }
    auto it = entries_.find(name);
    if (it == entries_.end()) it = entries_.emplace(std::string(name), Entry{}).first;
    Entry& entry = it->second;
    if (!entry.texture && entry.small.empty() && frame_ >= entry.retryAt) Load(name, entry);
    return entry;
}

const Texture* PictureCache::Get(std::string_view name) {
    Entry& entry = Find(name);
    // A small picture the UI draws from its atlas needs no texture of its own until asked.
    if (!entry.texture && !entry.small.empty()) entry.texture = UploadPixels(entry.small.front());
    return entry.texture ? &entry.texture : nullptr;
}

const PixelImage* PictureCache::SmallPixels(std::string_view name, int level) {
    Entry& entry = Find(name);
    if (entry.small.empty()) return nullptr;
    while (static_cast<int>(entry.small.size()) <= level) {
        const PixelImage& last = entry.small.back();
        if (last.width == 1 && last.height == 1) break;
        entry.small.push_back(Halved(last));
    }
    return &entry.small[std::min(static_cast<std::size_t>(std::max(level, 0)),
                                 entry.small.size() - 1)];
}

void PictureCache::Upload(const engine::Picture& picture, Entry& entry) {
    std::string error;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(picture.rgba.data()), picture.width, picture.height, 32,
        picture.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        std::fprintf(stderr, "picture: %s\n", SDL_GetError());
        return;
    }
    entry.texture = UploadSurface(surface, error);
    if (entry.texture && surface->w <= UiAtlas::kMaxShared && surface->h <= UiAtlas::kMaxShared) {
        entry.small.emplace_back();
        if (!ReadPixels(surface, entry.small.back(), error)) entry.small.clear();
    }
    if (!entry.texture) std::fprintf(stderr, "picture: %s\n", error.c_str());
    SDL_FreeSurface(surface);
}

void PictureCache::Load(std::string_view name, Entry& entry) {
    entry.retryAt = frame_ + kRetryFrames;
    const std::filesystem::path path = PathOf(name);
    std::string error;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "no such file";
    } else if (SDL_Surface* surface = IMG_Load(path.c_str())) {
        if (surface->w <= UiAtlas::kMaxShared && surface->h <= UiAtlas::kMaxShared) {
            entry.small.emplace_back();
            if (!ReadPixels(surface, entry.small.back(), error)) entry.small.clear();
        } else {
            entry.texture = UploadSurface(surface, error);
        }
        SDL_FreeSurface(surface);
    } else {
        error = IMG_GetError();
    }
    if (!entry.texture && entry.small.empty() && !entry.warned) {
        entry.warned = true;
        std::fprintf(stderr, "picture \"%.*s\" (%s): %s; drawing a plain rectangle\n",
                     static_cast<int>(name.size()), name.data(), path.c_str(), error.c_str());
    }
}

}  // namespace backend
