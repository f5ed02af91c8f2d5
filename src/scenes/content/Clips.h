#pragma once

#include <map>
#include <string>

#include "platform/engine/audio/AudioClip.h"

namespace scenes {

// Sound clips by name from content/audio: <name>.ogg (music, streamed) or else <name>.wav,
// with their lengths read from the file's header. A missing or unreadable file gives a silent
// clip of length 0 and one warning.
class Clips {
  public:
    static engine::ClipRef Get(const std::string& name);
    // Drops the clips read so far, so that the next ones come from the current content root.
    static void Forget();

  private:
    static inline std::map<std::string, engine::ClipRef> cache_;
};

}  // namespace scenes
