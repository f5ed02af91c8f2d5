/*
 * Finds pictures by name and keeps them as textures, as small pixel copies for the UI's atlas, or
 * as both. Find is the common way in: a picture made at run time wins over a file of the same
 * name, and a file goes through Load, ReadFile, the decoder and Upload. Get and SmallPixels take
 * their form from the entry, Get making a texture from the small pixels when there is none yet.
 * The frame counter spaces out new attempts at files that failed.
 */
#include "platform/backend/render/PictureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "platform/engine/ui/PictureDecoder.h"

namespace backend {

namespace {
// About two seconds at 60 frames a second.
constexpr long kRetryFrames = 120;
// Far above what a 4096x4096 PNG takes; a larger file is refused without being read.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{128} << 20;
}  // namespace

PictureCache::PictureCache(std::filesystem::path imagesDir, engine::PictureDecoder* decoder)
    : dir_(std::move(imagesDir)), decoder_(decoder), white_(UploadWhite()) {}

PictureCache::~PictureCache() {
    for (auto& [name, entry] : entries_) DeleteTexture(entry.texture);
    for (auto& [name, entry] : made_) DeleteTexture(entry.texture);
    DeleteTexture(white_);
}

// "car" becomes car.png in the images directory and "car.jpg" stays as it is. Whatever follows a
// last dot counts as an extension, so "v1.2" gets no .png.
std::filesystem::path PictureCache::PathOf(std::string_view name) const {
    const std::filesystem::path p(name);
    if (p.is_absolute()) return p;
    return p.has_extension() ? dir_ / p : dir_ / (std::string(name) + ".png");
}

PictureCache::Entry& PictureCache::Find(std::string_view name) {
    // Asked anew on every call, so once the run-time picture is gone the name falls through to the
    // file.
    if (const engine::RuntimePictures::Entry* made = runtime_ ? runtime_->Find(name) : nullptr) {
        auto it = made_.find(name);
        if (it == made_.end()) it = made_.emplace(std::string(name), Entry{}).first;
        Entry& entry = it->second;
        if (entry.serial != made->serial) {
            DeleteTexture(entry.texture);
            entry = Entry{};
            // Recorded before the upload, so a picture that fails is reported once and left alone
            // until its serial changes.
            entry.serial = made->serial;
            std::string error;
            if (!Upload(*made->picture, entry, true, error))
                std::fprintf(stderr, "picture \"%.*s\": %s\n", static_cast<int>(name.size()),
                             name.data(), error.c_str());
        }
        return entry;
    }
    auto it = entries_.find(name);
    if (it == entries_.end()) it = entries_.emplace(std::string(name), Entry{}).first;
    Entry& entry = it->second;
    // Loads only when the entry has neither form and its wait is over; a loaded file is not read
    // again.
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
    // Level 0 is the picture itself. Asking for level 3 first also makes and keeps 1 and 2, each
    // halved from the one before.
    while (static_cast<int>(entry.small.size()) <= level) {
        const PixelImage& last = entry.small.back();
        // Nothing is left to halve at 1x1, so deeper levels get this last one.
        if (last.width == 1 && last.height == 1) break;
        entry.small.push_back(Halved(last));
    }
    // A negative level counts as 0 and one past the end as the smallest there is.
    return &entry.small[std::min(static_cast<std::size_t>(std::max(level, 0)),
                                 entry.small.size() - 1)];
}

bool PictureCache::Upload(const engine::Picture& picture, Entry& entry, bool textureForSmall,
                          std::string& error) {
    // The surface borrows the picture's pixels without copying them, so it must be freed while the
    // picture still exists. The cast is there because SDL takes a mutable pointer; RGBA32 means
    // bytes in the order r, g, b, a on any machine.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(picture.rgba.data()), picture.width, picture.height, 32,
        picture.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    const bool small = surface->w <= UiAtlas::kMaxShared && surface->h <= UiAtlas::kMaxShared;
    // A small picture the UI draws from its atlas gets a texture of its own only when asked.
    if (!small || textureForSmall) entry.texture = UploadSurface(surface, error);
    // Skipped when a texture was asked for and failed, so that the entry stays empty and the call
    // reports failure.
    if (small && (entry.texture || !textureForSmall)) {
        entry.small.emplace_back();
        if (!ReadPixels(surface, entry.small.back(), error)) entry.small.clear();
    }
    SDL_FreeSurface(surface);
    return entry.texture || !entry.small.empty();
}

std::shared_ptr<const engine::Picture> PictureCache::ReadFile(const std::filesystem::path& path,
                                                              engine::PictureDecoder* decoder,
                                                              std::string& error) {
    if (!decoder) {
        error = "no picture decoder";
        return nullptr;
    }
    // With an error code, a file that vanishes in between gives a message rather than an
    // exception.
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = ec.message();
        return nullptr;
    }
    if (size > kMaxFileBytes) {
        error = "a picture file larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be opened";
        return nullptr;
    }
    std::string bytes(size, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));  // a file cut shorter since: less
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return decoder->Decode(bytes, path.string(), error);
}

void PictureCache::Load(std::string_view name, Entry& entry) {
    // Set before anything can fail, so each early return below waits too: a try at frame 500
    // allows the next at 620.
    entry.retryAt = frame_ + kRetryFrames;
    const std::filesystem::path path = PathOf(name);
    const auto warn = [&](const std::string& error) {
        std::fprintf(stderr, "picture \"%.*s\" (%s): %s; drawing a plain rectangle\n",
                     static_cast<int>(name.size()), name.data(), path.c_str(), error.c_str());
    };
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        // A missing file is looked for again after each wait but reported only the first time.
        if (!entry.warnedMissing) warn("no such file");
        entry.warnedMissing = true;
        return;
    }
    FileStamp stamp;
    // Size and write time stand for the file's contents; editing a refused file changes them and
    // earns it another try.
    stamp.size = std::filesystem::file_size(path, ec);
    if (!ec) stamp.written = std::filesystem::last_write_time(path, ec);
    // Refused as it is now: reading and decoding it again would only say the same.
    if (entry.refused == stamp) return;
    std::string error;
    const auto picture = ReadFile(path, decoder_, error);
    if (picture && Upload(*picture, entry, false, error)) {
        entry.refused.reset();
        return;
    }
    // This stamp was taken before reading, so a file still being written will usually differ from
    // it at the next look and be read again.
    entry.refused = stamp;
    warn(error);
}

}  // namespace backend
