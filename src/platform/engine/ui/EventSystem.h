#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Ref.h"

namespace engine {

class Button;
class Canvas;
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
    // The active canvases in draw order: by sorting order, then as they were made.
    std::vector<Canvas*> ActiveCanvases() const;

  private:
    // Every canvas, found again only when the world's objects have changed: the keyboard
    // focus looks at the screen every frame.
    mutable std::vector<Ref<Canvas>> canvases_;
    mutable std::uint64_t canvasesVersion_ = ~std::uint64_t{0};
    Ref<GameObject> selected_;
    std::map<int, Button*> pressed_;  // pointer id -> button held by it
};

}  // namespace engine
