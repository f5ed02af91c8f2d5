#pragma once

#include <memory>
#include <string>

namespace engine {

// A sound by name; its length lets the engine know when a voice is free again.
struct AudioClip {
    std::string name;
    float length = 0;  // seconds
    std::string file;  // in the sound folder; empty: "<name>.wav"
    // Long music is played from its compressed file as it goes rather than held decoded;
    // one streamed clip sounds at a time, a new one takes over from the last.
    bool streamed = false;
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
