/*
 * Turns SDL events into canvas pointer events and pressed or released actions, appended to the
 * caller's FrameInput. Handle picks a method by event type. Keys, buttons and stick directions
 * become a Source number, which Press adds to an action's holders and ReleaseSource takes out
 * again; an action event goes out when a holder list stops or starts being empty. Mouse and finger
 * state pairs a pointer's down with its up. ReleaseAll and ReleaseController clear held state when
 * the matching releases may not arrive, so a late one finds nothing and stays silent.
 */
#include "platform/backend/input/InputMapper.h"

#include <algorithm>

namespace backend {

using engine::InputEvent;
using engine::Vec2;

namespace {

// Off the canvas, so a pointer let go there reaches the pressed button but clicks nothing.
constexpr Vec2 kNowhere{-1.0f, -1.0f};

// Fills out with the key's default actions and returns how many; entries past that count stay
// unset. Position is tried first and returns at once, so the key where A sits on a US keyboard
// steers left even on a layout that prints Q there.
int ActionsOfKey(const SDL_Keysym& key, Action (&out)[2]) {
    // Steering and arrows go by position on the keyboard, commands by their letter.
    switch (key.scancode) {
        case SDL_SCANCODE_LEFT:
            out[0] = Action::SteerLeft, out[1] = Action::FocusLeft;
            return 2;
        case SDL_SCANCODE_RIGHT:
            out[0] = Action::SteerRight, out[1] = Action::FocusRight;
            return 2;
        case SDL_SCANCODE_A:
            out[0] = Action::SteerLeft;
            return 1;
        case SDL_SCANCODE_D:
            out[0] = Action::SteerRight;
            return 1;
        case SDL_SCANCODE_UP:
            out[0] = Action::FocusUp;
            return 1;
        case SDL_SCANCODE_DOWN:
            out[0] = Action::FocusDown;
            return 1;
        default:
            break;
    }
    switch (key.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            out[0] = Action::Back;
            return 1;
        case SDLK_BACKSPACE:
            out[0] = Action::PageBack;
            return 1;
        case SDLK_p:
        case SDLK_PAUSE:
            out[0] = Action::Pause;
            return 1;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            out[0] = Action::Submit;
            return 1;
        default:
            return 0;
    }
}

// Returns a count as ActionsOfKey does. Left and right on the pad give two actions, because they
// both steer and move the focus.
int ActionsOfButton(int button, Action (&out)[2]) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            out[0] = Action::SteerLeft, out[1] = Action::FocusLeft;
            return 2;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            out[0] = Action::SteerRight, out[1] = Action::FocusRight;
            return 2;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            out[0] = Action::FocusUp;
            return 1;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            out[0] = Action::FocusDown;
            return 1;
        case SDL_CONTROLLER_BUTTON_A:
            out[0] = Action::Submit;
            return 1;
        case SDL_CONTROLLER_BUTTON_B:
            out[0] = Action::PageBack;
            return 1;
        case SDL_CONTROLLER_BUTTON_BACK:
            out[0] = Action::Back;
            return 1;
        case SDL_CONTROLLER_BUTTON_START:
            out[0] = Action::Pause;
            return 1;
        default:
            return 0;
    }
}

// Takes the sign that StickAxis reports. SDL's vertical axis grows downwards, so a negative
// direction there means up; a centred stick gives no action.
int ActionsOfStick(int axis, int direction, Action (&out)[2]) {
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
        if (direction < 0) out[0] = Action::SteerLeft, out[1] = Action::FocusLeft;
        if (direction > 0) out[0] = Action::SteerRight, out[1] = Action::FocusRight;
        return direction != 0 ? 2 : 0;
    }
    if (axis == SDL_CONTROLLER_AXIS_LEFTY && direction != 0) {
        out[0] = direction < 0 ? Action::FocusUp : Action::FocusDown;
        return 1;
    }
    return 0;
}

}  // namespace

// Packs a source into one number: the kind from bit 56 up, the device in bits 16 to 47, the code
// in the low 16. A stick on device 2 with code 1 gives 3 << 56 | 2 << 16 | 1. The device passes
// through uint32 first, or a negative id would spread its sign bits over the kind.
InputMapper::Source InputMapper::MakeSource(SourceKind kind, std::int32_t device, int code) {
    return static_cast<std::uint64_t>(kind) << 56 |
           static_cast<std::uint64_t>(static_cast<std::uint32_t>(device)) << 16 |
           static_cast<std::uint64_t>(code & 0xffff);
}

// The cast to 32 bits cuts off the kind, which the shift leaves at bit 40 and up.
SDL_JoystickID InputMapper::DeviceOf(Source s) {
    return static_cast<SDL_JoystickID>(static_cast<std::uint32_t>(s >> 16));
}

// Keys are stored with device 0, which is also a valid controller id, so the device alone cannot
// tell the two apart.
bool InputMapper::FromController(Source s) {
    return (s >> 56) != static_cast<std::uint64_t>(SourceKind::Key);
}

void InputMapper::Handle(const SDL_Event& event, const Letterbox& box, FrameInput& out) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            Key(event.key, out);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            MouseButton(event.button, box, out);
            break;
        case SDL_MOUSEMOTION:
            MouseMotion(event.motion, box, out);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            Finger(event.tfinger, box, out);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            ControllerButton(event.cbutton, out);
            break;
        case SDL_CONTROLLERAXISMOTION:
            ControllerAxis(event.caxis, out);
            break;
        default:
            break;
    }
}

void InputMapper::Key(const SDL_KeyboardEvent& e, FrameInput& out) {
    // The scancode names the key, so its release finds the same source even if the bindings
    // changed while it was down.
    const Source source = MakeSource(SourceKind::Key, 0, e.keysym.scancode);
    if (e.type == SDL_KEYUP) {
        ReleaseSource(source, out);
        return;
    }
    // Without this, a key still down after ReleaseAll would start its action again by auto-repeat.
    if (e.repeat) return;
    Action actions[2];
    const int n = ActionsOfKey(e.keysym, actions);
    for (int i = 0; i < n; ++i) {
        // A binding replaces the default keys of its action. With Pause bound to Escape, P no
        // longer pauses, while Escape pauses and also still goes Back, as Back has no binding of
        // its own.
        if (!bindings_.contains(actions[i])) Press(actions[i], source, out);
    }
    for (const auto& [action, keys] : bindings_) {
        if (std::find(keys.begin(), keys.end(), e.keysym.scancode) != keys.end())
            Press(action, source, out);
    }
}

void InputMapper::SetKeyBindings(const std::map<Action, std::vector<SDL_Scancode>>& bindings) {
    bindings_ = bindings;
}

void InputMapper::MouseButton(const SDL_MouseButtonEvent& e, const Letterbox& box,
                              FrameInput& out) {
    // Touches arrive on their own; SDL's mouse copies of them would press twice.
    if (e.which == SDL_TOUCH_MOUSEID || e.button != SDL_BUTTON_LEFT) return;
    const Vec2 at = box.ToCanvas({static_cast<float>(e.x), static_cast<float>(e.y)});
    if (e.type == SDL_MOUSEBUTTONDOWN) {
        // A press on the bars around the canvas leaves mouseHeld_ false, so its release is ignored
        // too.
        if (mouseHeld_ || !Letterbox::InCanvas(at)) return;
        mouseHeld_ = true;
        out.pointer.push_back({InputEvent::Kind::PointerDown, 0, at});
    } else if (mouseHeld_) {
        // Released over a bar it still lets go of what it pressed.
        mouseHeld_ = false;
        out.pointer.push_back({InputEvent::Kind::PointerUp, 0, at});
    }
}

void InputMapper::MouseMotion(const SDL_MouseMotionEvent& e, const Letterbox& box,
                              FrameInput& out) {
    if (e.which == SDL_TOUCH_MOUSEID) return;
    const Vec2 at = box.ToCanvas({static_cast<float>(e.x), static_cast<float>(e.y)});
    // Moves over the bars are dropped even while the button is held, so the pointer stays at its
    // last place on the canvas.
    if (Letterbox::InCanvas(at)) out.pointer.push_back({InputEvent::Kind::PointerMove, 0, at});
}

void InputMapper::Finger(const SDL_TouchFingerEvent& e, const Letterbox& box, FrameInput& out) {
    // SDL gives touch positions as fractions of the window, so they are scaled by its size before
    // the letterbox maps them.
    const Vec2 at = box.ToCanvas(
        {e.x * static_cast<float>(box.windowWidth), e.y * static_cast<float>(box.windowHeight)});
    auto held = std::find_if(fingers_.begin(), fingers_.end(),
                             [&](const FingerSlot& s) { return s.used && s.finger == e.fingerId; });
    if (e.type == SDL_FINGERDOWN) {
        if (held != fingers_.end() || !Letterbox::InCanvas(at)) return;
        auto free = std::find_if(fingers_.begin(), fingers_.end(),
                                 [](const FingerSlot& s) { return !s.used; });
        // With all slots taken the touch is dropped, and having no slot, its later moves and its
        // lift are ignored as well.
        if (free == fingers_.end()) return;
        *free = {true, e.fingerId};
        // The slot a finger keeps until it lifts gives its pointer id: slot 0 is pointer 1, since
        // the mouse is 0.
        const int id = 1 + static_cast<int>(free - fingers_.begin());
        out.pointer.push_back({InputEvent::Kind::PointerDown, id, at});
        return;
    }
    if (held == fingers_.end()) return;
    const int id = 1 + static_cast<int>(held - fingers_.begin());
    if (e.type == SDL_FINGERUP) {
        held->used = false;
        out.pointer.push_back({InputEvent::Kind::PointerUp, id, at});
    } else if (Letterbox::InCanvas(at)) {
        out.pointer.push_back({InputEvent::Kind::PointerMove, id, at});
    }
}

void InputMapper::ControllerButton(const SDL_ControllerButtonEvent& e, FrameInput& out) {
    // The controller's id is part of the source, so the same button on two controllers counts as
    // two holders.
    const Source source = MakeSource(SourceKind::Button, e.which, e.button);
    if (e.type == SDL_CONTROLLERBUTTONUP) {
        ReleaseSource(source, out);
        return;
    }
    Action actions[2];
    const int n = ActionsOfButton(e.button, actions);
    for (int i = 0; i < n; ++i) Press(actions[i], source, out);
}

void InputMapper::ControllerAxis(const SDL_ControllerAxisEvent& e, FrameInput& out) {
    if (e.axis != SDL_CONTROLLER_AXIS_LEFTX && e.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    auto stick = std::find_if(sticks_.begin(), sticks_.end(), [&](const Stick& s) {
        return s.controller == e.which && s.axis == e.axis;
    });
    if (stick == sticks_.end()) {
        sticks_.push_back({e.which, e.axis, StickAxis{}});
        // push_back may have moved the elements, so the iterator is taken afresh.
        stick = sticks_.end() - 1;
    }
    const int before = stick->state.direction();
    const int after = stick->state.Update(e.value);
    // One reading can swing from full left to full right, so below the old direction is let go
    // before the new one is pressed. The source codes are 0 for left and 1 for right on axis 0, 2
    // for up and 3 for down on axis 1.
    if (after == before) return;
    // Each direction of an axis holds its actions as its own source.
    if (before != 0)
        ReleaseSource(MakeSource(SourceKind::Stick, e.which, e.axis * 2 + (before > 0)), out);
    if (after == 0) return;
    Action actions[2];
    const int n = ActionsOfStick(e.axis, after, actions);
    const Source source = MakeSource(SourceKind::Stick, e.which, e.axis * 2 + (after > 0));
    for (int i = 0; i < n; ++i) Press(actions[i], source, out);
}

// A source already in the list is not added again: ReleaseSource erases one entry per action, so a
// second copy would keep the action held after the release.
void InputMapper::Press(Action a, Source s, FrameInput& out) {
    std::vector<Source>& holders = holders_[static_cast<int>(a)];
    if (std::find(holders.begin(), holders.end(), s) != holders.end()) return;
    holders.push_back(s);
    if (holders.size() == 1) out.actions.push_back({a, true});
}

// Goes through all actions because one source can hold several. With the default keys, the left
// arrow holds SteerLeft and FocusLeft; if A is down too, letting go of the arrow releases
// FocusLeft but not SteerLeft.
void InputMapper::ReleaseSource(Source s, FrameInput& out) {
    for (int i = 0; i < kActionCount; ++i) {
        std::vector<Source>& holders = holders_[i];
        auto it = std::find(holders.begin(), holders.end(), s);
        if (it == holders.end()) continue;
        holders.erase(it);
        if (holders.empty()) out.actions.push_back({static_cast<Action>(i), false});
    }
}

void InputMapper::ReleaseAll(FrameInput& out) {
    for (int i = 0; i < kActionCount; ++i) {
        if (holders_[i].empty()) continue;
        holders_[i].clear();
        out.actions.push_back({static_cast<Action>(i), false});
    }
    // Back to centre, so a stick that is still tilted presses its actions again at its next
    // reading past the threshold.
    for (Stick& s : sticks_) s.state = StickAxis{};
    if (mouseHeld_) {
        mouseHeld_ = false;
        out.pointer.push_back({InputEvent::Kind::PointerUp, 0, kNowhere});
    }
    for (std::size_t i = 0; i < fingers_.size(); ++i) {
        if (!fingers_[i].used) continue;
        fingers_[i].used = false;
        out.pointer.push_back({InputEvent::Kind::PointerUp, 1 + static_cast<int>(i), kNowhere});
    }
}

void InputMapper::ReleaseController(SDL_JoystickID id, FrameInput& out) {
    for (int i = 0; i < kActionCount; ++i) {
        std::vector<Source>& holders = holders_[i];
        // The count from before the erase keeps actions that nobody held from reporting a release.
        // An action that a key or another controller still holds stays pressed.
        const std::size_t before = holders.size();
        std::erase_if(holders, [&](Source s) { return FromController(s) && DeviceOf(s) == id; });
        if (before > 0 && holders.empty()) out.actions.push_back({static_cast<Action>(i), false});
    }
    std::erase_if(sticks_, [&](const Stick& s) { return s.controller == id; });
}

}  // namespace backend
