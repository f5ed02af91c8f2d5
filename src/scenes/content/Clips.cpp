#include "scenes/content/Clips.h"

#include <cstdio>

#include "scenes/content/Content.h"
#include "scenes/content/WavLength.h"

namespace scenes {

engine::ClipRef Clips::Get(const std::string& name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    const std::filesystem::path path = Content::Path("audio/" + name + ".wav");
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->length = WavLength(path);
    if (clip->length <= 0)
        std::fprintf(stderr, "sound %s is missing or unreadable; it stays silent\n",
                     path.string().c_str());
    cache_[name] = clip;
    return clip;
}

void Clips::Forget() {
    cache_.clear();
}

}  // namespace scenes
