#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/backend/Letterbox.h"
#include "platform/backend/input/FrameInput.h"
#include "platform/backend/input/StickAxis.h"

namespace backend {

// Turns keyboard, mouse, touch and controller events into pointer events and held actions.
// An action is pressed when its first holder goes down and released when its last one lets
// go, so the A key and the left arrow together steer like one.
class InputMapper {
  public:
    void Handle(const SDL_Event& event, const Letterbox& box, FrameInput& out);
    // Lets go of every held action and pointer, as when the window loses the focus and the
    // matching key-ups will never come. Pointers go up outside the canvas, so nothing clicks.
    void ReleaseAll(FrameInput& out);
    // Lets go of what a controller held as it is unplugged.
    void ReleaseController(SDL_JoystickID id, FrameInput& out);
    // The player's own keys: each action named here answers only to its listed keys; the
    // others keep their usual ones.
    void SetKeyBindings(const std::map<Action, std::vector<SDL_Scancode>>& bindings);

    static constexpr int kMaxFingers = 10;

  private:
    using Source = std::uint64_t;
    enum class SourceKind : std::uint64_t { Key = 1, Button = 2, Stick = 3 };
    static Source MakeSource(SourceKind kind, std::int32_t device, int code);
    static SDL_JoystickID DeviceOf(Source s);
    static bool FromController(Source s);

    void Key(const SDL_KeyboardEvent& e, FrameInput& out);
    void MouseButton(const SDL_MouseButtonEvent& e, const Letterbox& box, FrameInput& out);
    void MouseMotion(const SDL_MouseMotionEvent& e, const Letterbox& box, FrameInput& out);
    void Finger(const SDL_TouchFingerEvent& e, const Letterbox& box, FrameInput& out);
    void ControllerButton(const SDL_ControllerButtonEvent& e, FrameInput& out);
    void ControllerAxis(const SDL_ControllerAxisEvent& e, FrameInput& out);

    void Press(Action a, Source s, FrameInput& out);
    void ReleaseSource(Source s, FrameInput& out);

    std::array<std::vector<Source>, kActionCount> holders_;
    std::map<Action, std::vector<SDL_Scancode>> bindings_;
    bool mouseHeld_ = false;
    struct FingerSlot {
        bool used = false;
        SDL_FingerID finger = 0;
    };
    std::array<FingerSlot, kMaxFingers> fingers_;
    struct Stick {
        SDL_JoystickID controller;
        int axis;
        StickAxis state;
    };
    std::vector<Stick> sticks_;
};

}  // namespace backend
