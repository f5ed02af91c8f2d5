#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

// A pressable element. Press and release go to their listeners at once; a click follows a
// release over the same button.
class Button : public Component {
  public:
    Button() : Component(Passive{}) {}
    bool interactable = true;
    // The page's first button: a keyboard or controller focus starts here rather than on the
    // largest button (which may be an advert).
    bool focusFirst = false;
    std::vector<std::function<void()>> onPointerDown;
    std::vector<std::function<void()>> onPointerUp;
    std::vector<std::function<void()>> onClick;

    void AddOnClick(std::function<void()> f) { onClick.push_back(std::move(f)); }
    void AddOnPointerDown(std::function<void()> f) { onPointerDown.push_back(std::move(f)); }
    void AddOnPointerUp(std::function<void()> f) { onPointerUp.push_back(std::move(f)); }

    void PointerDown();
    void PointerUp();
    void Click();
    bool held() const { return held_; }

  private:
    static void Fire(const std::vector<std::function<void()>>& listeners);
    bool held_ = false;
};

}  // namespace engine
