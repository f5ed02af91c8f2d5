#pragma once

#include <vector>

#include "platform/backend/input/FrameInput.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class GameObject;
class World;
}  // namespace engine

namespace app {

// The ring around the focused button: its colour, its gap from the button's edges and the width
// of its bars, in canvas units.
struct FocusRingLook {
    engine::Color colour{1, 1, 1, 1};
    float gap = 0, thickness = 0;
    // From content/ui/focus.json; a ContentError names the file and the field at fault.
    static FocusRingLook Read();
};

// Turns the window's keyboard and controller actions into what a player does on the screen:
// hold a steering button while a level runs, press the pause button, move a focus over a
// page's buttons and press the focused one, press the page's back button.
//
// Focus: only buttons a pointer could press take it (shown on the screen, interactable, not
// behind a page or popup). When the focused button stops being one of them (its page closed,
// a popup covered it), the main (largest) button of what is now on top takes the focus, so
// each page and popup opens with its first button focused. The focus, and the ring that marks
// it, appear with a key or controller press and go when a pointer is pressed; a player who only
// points never sees them.
// In the garage Left and Right step through the vehicles, so its arrows take no focus.
class ActionRouter {
  public:
    // Reads the ring's look, so that a fault in it ends the game at start, not at the first key.
    ActionRouter();
    void Apply(const backend::ActionEvent& e, engine::World& world);
    // Once a frame, after the frame's updates: keeps the focus on a button that can be pressed.
    void Update(engine::World& world);
    // The window lost the focus: a running level pauses, as players expect.
    void FocusLost(engine::World& world);
    // A pointer was pressed: the focus and its ring go until the next key or controller press.
    void PointerUsed();

    engine::Button* Focused() const;

  private:
    void MoveFocus(engine::World& world, float dx, float dy);
    void SetFocus(engine::Button* b);

    FocusRingLook ringLook_;
    bool engaged_ = false;  // a key or controller has been used
    engine::Ref<engine::GameObject> focused_;
    engine::Ref<engine::GameObject> ring_;
};

// The buttons a pointer could press now, in draw order: interactable, their centre on the
// canvas, and the topmost thing under that centre (not behind a page or popup).
std::vector<engine::Button*> ReachableButtons(engine::World& world);

}  // namespace app
