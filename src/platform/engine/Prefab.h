#pragma once

#include <functional>

namespace engine {

class GameObject;

// A template object: a function that builds one more copy under a parent.
using Prefab = std::function<GameObject*(GameObject* parent)>;

}  // namespace engine
