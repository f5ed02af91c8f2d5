#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/engine/render/Mesh.h"

namespace art {

// The mesh made for `key`, built by `build` the first time it is asked for. A level holds
// hundreds of coins and obstacles of a few kinds; they all share these.
engine::MeshRef CachedMesh(const std::string& key, const std::function<engine::MeshRef()>& build);

// A cache key from a name and the parameters that shape a mesh.
std::string MeshKey(std::string_view name, std::initializer_list<float> numbers,
                    std::initializer_list<engine::Color> colors = {});

}  // namespace art
