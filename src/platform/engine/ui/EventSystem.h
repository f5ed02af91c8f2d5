#pragma once

#include <map>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Ref.h"

namespace engine {

class Button;
class GameObject;
class Graphic;

// Routes pointers to the topmost UI element under them and remembers the last pressed one.
class EventSystem {
  public:
    void Dispatch(const InputEvent& e);

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelected(GameObject* g) { selected_ = g; }
    void Forget(const GameObject* g);

    // The topmost raycast target under a canvas point, across every canvas.
    Graphic* Raycast(const Vec2& p) const;
    // The button that a pointer at p would press, if any.
    Button* ButtonAt(const Vec2& p) const;

  private:
    Ref<GameObject> selected_;
    std::map<int, Button*> pressed_;  // pointer id -> button held by it
};

}  // namespace engine
