#pragma once

#include "platform/backend/input/FrameInput.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class GameObject;
class World;
}  // namespace engine

namespace app {

// Turns the window's keyboard and controller actions into what a player does on the screen:
// hold a steering button, press the pause button, move a focus over a menu's buttons and
// press the focused one.
class ActionRouter {
  public:
    void Apply(const backend::ActionEvent& e, engine::World& world);
    // The window lost the focus: a running level pauses, as players expect.
    void FocusLost(engine::World& world);

  private:
    void MoveFocus(engine::World& world, float dx, float dy);
    void SetFocus(engine::Button* b);
    engine::Button* Focused() const;

    engine::Ref<engine::GameObject> focused_;
    float focusedScale_ = 1;
};

}  // namespace app
