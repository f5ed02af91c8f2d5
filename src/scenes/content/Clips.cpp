/*
 * Gives one shared clip per name: Get answers from the cache or builds the clip from the file it
 * finds, and Forget empties the cache. Clips already handed out stay alive with their holders.
 */
#include "scenes/content/Clips.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "scenes/content/Content.h"
#include "scenes/content/OggLength.h"
#include "scenes/content/WavLength.h"

namespace scenes {

engine::ClipRef Clips::Get(const std::string& name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    // Music ships compressed and streams; every other sound is a WAV held ready in memory.
    std::filesystem::path path = Content::Path("audio/" + name + ".ogg");
    // With an error code the test does not throw; a failed look counts as no .ogg.
    std::error_code unreadable;
    if (std::filesystem::exists(path, unreadable)) {
        clip->streamed = true;
        clip->length = OggLength(path);
    } else {
        path = Content::Path("audio/" + name + ".wav");
        clip->length = WavLength(path);
    }
    clip->file = path.filename().string();
    if (clip->length <= 0)
        std::fprintf(stderr, "sound %s is missing or unreadable; it stays silent\n",
                     path.string().c_str());
    // A silent clip is kept too, so a missing sound is not looked for again until Forget.
    cache_[name] = clip;
    return clip;
}

void Clips::Forget() {
    cache_.clear();
}

}  // namespace scenes
