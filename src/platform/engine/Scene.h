#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// The objects of one loaded scene. A scene is live once its builder has finished; before that
// its components are not woken.
class Scene {
  public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool live() const { return live_; }
    const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
    // A root object by name (or a path below it).
    GameObject* Find(std::string_view path) const;

  private:
    friend class World;
    friend class GameObject;
    std::string name_;
    int buildIndex_;
    bool live_ = false;
    std::vector<std::shared_ptr<GameObject>> roots_;
};

using SceneBuilder = std::function<void(Scene&)>;

}  // namespace engine
