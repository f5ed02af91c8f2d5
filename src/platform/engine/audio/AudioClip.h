#pragma once

#include <memory>
#include <string>

namespace engine {

// A sound by name; its length lets the engine know when a voice is free again.
struct AudioClip {
    std::string name;
    float length = 0;  // seconds
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
