#pragma once

#include <optional>
#include <vector>

#include "platform/engine/Input.h"

namespace backend {

// What a player can ask for besides pointing; several devices may hold the same action.
// Back is the device's back key (Escape) and nothing else; PageBack (Backspace) steps back
// between pages and pauses a running level.
enum class Action {
    SteerLeft,
    SteerRight,
    Back,
    PageBack,
    Pause,
    Submit,
    FocusUp,
    FocusDown,
    FocusLeft,
    FocusRight
};
inline constexpr int kActionCount = 10;

struct ActionEvent {
    Action action;
    bool pressed;
    bool operator==(const ActionEvent&) const = default;
};

// Everything the window saw since the last poll, in the order it happened.
struct FrameInput {
    // Canvas units (1280x720, origin bottom-left); mouse is pointer 0, touches 1 + finger slot.
    std::vector<engine::InputEvent> pointer;
    std::vector<ActionEvent> actions;
    std::optional<bool> focusGained;  // false: the window lost the focus
    // true: the window was minimised or hidden, the desktop's background; false: back again.
    std::optional<bool> background;
    bool quit = false;
};

}  // namespace backend
