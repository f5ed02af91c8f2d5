#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/render/Texture.h"

namespace engine {
class RuntimePictures;
struct Picture;
}  // namespace engine

namespace backend {

// Pictures by name: `images/<name>.png` under the content folder, or a file of any format
// SDL_image reads when the name carries an extension or is an absolute path (downloaded
// promotional pictures). A picture that cannot be loaded is reported once and looked for
// again now and then, since a download may bring it later. A picture the game made at run time
// (engine::RuntimePictures) wins over a file of the same name and is uploaded again when it is
// replaced.
class PictureCache {
  public:
    explicit PictureCache(std::filesystem::path imagesDir);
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

  private:
    struct Entry {
        Texture texture;
        std::vector<PixelImage> small;  // by level, made when first asked for
        long retryAt = 0;
        bool warned = false;
        std::uint64_t serial = 0;  // of the run-time picture it holds
    };
    Entry& Find(std::string_view name);
    void Load(std::string_view name, Entry& entry);
    void Upload(const engine::Picture& picture, Entry& entry);

    std::filesystem::path dir_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::map<std::string, Entry, std::less<>> made_;  // run-time pictures
    const engine::RuntimePictures* runtime_ = nullptr;
    Texture white_;
    long frame_ = 0;
};

}  // namespace backend
