#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/render/Texture.h"

namespace engine {
class PictureDecoder;
class RuntimePictures;
struct Picture;
}  // namespace engine

namespace backend {

// Pictures by name: `images/<name>.png` under the content folder, or the named file when the
// name carries an extension or is an absolute path; PNG or JPEG, through `decoder`, which
// refuses a picture from its header before decoding any pixels. A picture that cannot be
// loaded is reported once. A missing one is looked for again now and then, since a download
// may bring it later; a refused one is read again only once its file has changed. A picture
// the game made at run time (engine::RuntimePictures) wins over a file of the same name and is
// uploaded again when it is replaced.
class PictureCache {
  public:
    // Without a decoder every file picture is missing (drawn as a plain rectangle).
    PictureCache(std::filesystem::path imagesDir, engine::PictureDecoder* decoder);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // nullptr while the picture is missing.
    const Texture* Get(std::string_view name);
    // The pixels of a picture no larger than UiAtlas::kMaxShared on a side, for the UI's
    // atlas; nullptr while it is missing and for larger ones, which the UI draws from Get.
    // Level n is halved n times (as far as a side stays a pixel wide), for drawing it smaller.
    const PixelImage* SmallPixels(std::string_view name, int level = 0);
    // Counts frames for the retry of missing pictures; `runtime` holds this frame's run-time
    // pictures.
    void NextFrame(const engine::RuntimePictures* runtime) {
        ++frame_;
        runtime_ = runtime;
    }
    const Texture& white() const { return white_; }

    std::filesystem::path PathOf(std::string_view name) const;

    // A picture file's pixels through `decoder`; a file far larger than any picture the decoder
    // takes is refused unread. nullptr and why when it cannot be had.
    static std::shared_ptr<const engine::Picture> ReadFile(const std::filesystem::path& path,
                                                           engine::PictureDecoder* decoder,
                                                           std::string& error);

  private:
    // What a file looked like when it was refused: while it stays so, it is not read again.
    struct FileStamp {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type written{};
        bool operator==(const FileStamp&) const = default;
    };
    struct Entry {
        Texture texture;
        std::vector<PixelImage> small;  // by level, made when first asked for
        long retryAt = 0;
        bool warnedMissing = false;
        std::optional<FileStamp> refused;
        std::uint64_t serial = 0;  // of the run-time picture it holds
    };
    Entry& Find(std::string_view name);
    void Load(std::string_view name, Entry& entry);
    // Keeps the picture as a texture, or as pixels for the UI's atlas when it is small (and
    // then also as a texture when `textureForSmall`); false and why when neither could be made.
    bool Upload(const engine::Picture& picture, Entry& entry, bool textureForSmall,
                std::string& error);

    std::filesystem::path dir_;
    engine::PictureDecoder* decoder_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::map<std::string, Entry, std::less<>> made_;  // run-time pictures
    const engine::RuntimePictures* runtime_ = nullptr;
    Texture white_;
    long frame_ = 0;
};

}  // namespace backend
