#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine/Math.h"
#include "platform/engine/render/Mesh.h"

namespace art {

// What `build` made for `key`, built the first time it is asked for and shared after. A level
// holds hundreds of coins and obstacles of a few kinds; they all share these. Scenes are built
// on the main thread only, so the table needs no lock.
template <typename T>
const T& Shared(const std::string& key, const std::function<T()>& build) {
    static std::unordered_map<std::string, T> built;
    auto it = built.find(key);
    if (it == built.end()) it = built.emplace(key, build()).first;
    return it->second;
}

inline engine::MeshRef CachedMesh(const std::string& key,
                                  const std::function<engine::MeshRef()>& build) {
    return Shared<engine::MeshRef>(key, build);
}

// A cache key from a name and the parameters that shape a mesh.
std::string MeshKey(std::string_view name, std::initializer_list<float> numbers,
                    std::initializer_list<engine::Color> colors = {});

}  // namespace art
