/*
 * Feeds hand-built SDL events to an InputMapper and compares the actions and pointer events it
 * answers, so no window, device or event queue is needed. Small builders make one event each, and
 * Feed passes a batch through the fixture's mapper into a fresh FrameInput. The mapper remembers
 * what is held from one Feed to the next, so the second half of many tests depends on the first.
 * Actions are compared as whole lists, which fixes their order as well as their content.
 */
#include "platform/backend/input/InputMapper.h"

#include <gtest/gtest.h>

#include <vector>

namespace backend {
namespace {

using engine::InputEvent;

// SDL_Event is a union whose members all begin with the type, so both type writes land on the same
// field. The repeat flag marks a key-down that the system sends again while a key stays held.
SDL_Event Key(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = sym;
    return e;
}
SDL_Event Down(SDL_Scancode s, SDL_Keycode k, bool repeat = false) {
    return Key(SDL_KEYDOWN, s, k, repeat);
}
SDL_Event Up(SDL_Scancode s, SDL_Keycode k) {
    return Key(SDL_KEYUP, s, k);
}

// Positions are window pixels with y growing downward. Anything but a motion is built as a left
// button event. `which` names the mouse, and SDL_TOUCH_MOUSEID there marks an event SDL made up
// from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.type = type;
        e.motion.which = which;
        e.motion.x = x, e.motion.y = y;
    } else {
        e.button.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x, e.button.y = y;
    }
    return e;
}

// SDL gives finger positions as fractions of the window, from 0 to 1, unlike the pixels of the
// mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x, e.tfinger.y = y;
    return e;
}

SDL_Event Button(Uint32 type, SDL_JoystickID pad, SDL_GameControllerButton b) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.type = type;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(b);
    return e;
}

// SDL axis values span -32768 to 32767. A value outside that range would not survive the cast to
// Sint16.
SDL_Event Axis(SDL_JoystickID pad, SDL_GameControllerAxis axis, int value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = static_cast<Sint16>(value);
    return e;
}

// Feeds events through one mapper in an 800x600 window (canvas 800x450 at y 75).
class InputMapperTest : public testing::Test {
  protected:
    // Answers only what this batch caused, since `out` starts empty, while keys, fingers and
    // sticks held by earlier batches stay held in the mapper.
    FrameInput Feed(std::initializer_list<SDL_Event> events) {
        FrameInput out;
        for (const SDL_Event& e : events) mapper.Handle(e, box, out);
        return out;
    }

    // GoogleTest builds a new fixture for each test, so a test may end with keys still down
    // without disturbing the next one.
    InputMapper mapper;
    // The width is the tighter fit: 800 / 1280 = 0.625, so the canvas is 720 * 0.625 = 450 high
    // and (600 - 450) / 2 = 75 is left above and below.
    Letterbox box = Letterbox::Fit(800, 600);
};

using Actions = std::vector<ActionEvent>;

// One arrow key yields two actions, the steering one first, and its release ends both in the same
// order. A letter gives no focus action.
TEST_F(InputMapperTest, ArrowsSteerAndMoveFocusLettersOnlySteer) {
    EXPECT_EQ(Feed({Down(SDL_SCANCODE_LEFT, SDLK_LEFT)}).actions,
              (Actions{{Action::SteerLeft, true}, {Action::FocusLeft, true}}));
    EXPECT_EQ(Feed({Up(SDL_SCANCODE_LEFT, SDLK_LEFT)}).actions,
              (Actions{{Action::SteerLeft, false}, {Action::FocusLeft, false}}));
    EXPECT_EQ(Feed({Down(SDL_SCANCODE_D, SDLK_d), Up(SDL_SCANCODE_D, SDLK_d)}).actions,
              (Actions{{Action::SteerRight, true}, {Action::SteerRight, false}}));
}

TEST_F(InputMapperTest, CommandKeys) {
    struct Case {
        SDL_Scancode scancode;
        SDL_Keycode sym;
        Action action;
    };
    for (const Case& c : {Case{SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, Action::Back},
                          Case{SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, Action::PageBack},
                          Case{SDL_SCANCODE_P, SDLK_p, Action::Pause},
                          Case{SDL_SCANCODE_RETURN, SDLK_RETURN, Action::Submit},
                          Case{SDL_SCANCODE_SPACE, SDLK_SPACE, Action::Submit},
                          Case{SDL_SCANCODE_UP, SDLK_UP, Action::FocusUp},
                          Case{SDL_SCANCODE_DOWN, SDLK_DOWN, Action::FocusDown}}) {
        // Press and release go in one batch so that nothing is held when the next case starts.
        // Return and Space share Submit, and a Return still down would keep Space's press from
        // being reported.
        EXPECT_EQ(Feed({Down(c.scancode, c.sym), Up(c.scancode, c.sym)}).actions,
                  (Actions{{c.action, true}, {c.action, false}}))
            << SDL_GetScancodeName(c.scancode);
    }
}

// Three key-downs give one action: the second is a repeat of a key already held, and Q is bound to
// nothing.
TEST_F(InputMapperTest, KeyRepeatsAndUnmappedKeysSayNothing) {
    EXPECT_EQ(Feed({Down(SDL_SCANCODE_A, SDLK_a), Down(SDL_SCANCODE_A, SDLK_a, true),
                    Down(SDL_SCANCODE_Q, SDLK_q)})
                  .actions,
              (Actions{{Action::SteerLeft, true}}));
}

// The second key adds only FocusLeft because SteerLeft is already on, and letting go of A reports
// nothing while the arrow still holds it.
TEST_F(InputMapperTest, AnActionHeldByTwoKeysEndsWithTheLastOne) {
    EXPECT_EQ(Feed({Down(SDL_SCANCODE_A, SDLK_a), Down(SDL_SCANCODE_LEFT, SDLK_LEFT),
                    Up(SDL_SCANCODE_A, SDLK_a)})
                  .actions,
              (Actions{{Action::SteerLeft, true}, {Action::FocusLeft, true}}));
    // The arrow was the last holder of both actions, so both end here.
    EXPECT_EQ(Feed({Up(SDL_SCANCODE_LEFT, SDLK_LEFT)}).actions,
              (Actions{{Action::SteerLeft, false}, {Action::FocusLeft, false}}));
}

// Window pixels become canvas units with y turned to grow upward. The press at (400, 300) is (300
// - 75) / 450 = half way down the canvas, so it lands on (640, 360). The motion at y 75 is the
// canvas's top edge, 720, and the release at (800, 525) is its bottom-right corner, (1280, 0).
TEST_F(InputMapperTest, MousePointsInCanvasUnits) {
    const FrameInput in = Feed({Mouse(SDL_MOUSEBUTTONDOWN, 400, 300), Mouse(SDL_MOUSEMOTION, 0, 75),
                                Mouse(SDL_MOUSEBUTTONUP, 800, 525)});
    ASSERT_EQ(in.pointer.size(), 3u);
    EXPECT_EQ(in.pointer[0].kind, InputEvent::Kind::PointerDown);
    EXPECT_EQ(in.pointer[0].pointerId, 0);
    EXPECT_NEAR(in.pointer[0].position.x, 640, 1e-3f);
    EXPECT_NEAR(in.pointer[0].position.y, 360, 1e-3f);
    EXPECT_NEAR(in.pointer[1].position.y, 720, 1e-3f);
    EXPECT_EQ(in.pointer[2].kind, InputEvent::Kind::PointerUp);
    EXPECT_NEAR(in.pointer[2].position.x, 1280, 1e-3f);
    EXPECT_NEAR(in.pointer[2].position.y, 0, 1e-3f);
}

// A press at y 20 lies above the canvas, which starts at 75, so it never becomes a held pointer
// and its release has nothing to end.
TEST_F(InputMapperTest, PressesOnTheBarsAreIgnoredButAReleaseThereStillLetsGo) {
    EXPECT_TRUE(Feed({Mouse(SDL_MOUSEBUTTONDOWN, 400, 20), Mouse(SDL_MOUSEMOTION, 400, 20),
                      Mouse(SDL_MOUSEBUTTONUP, 400, 20)})
                    .pointer.empty());
    const FrameInput held =
        Feed({Mouse(SDL_MOUSEBUTTONDOWN, 400, 300), Mouse(SDL_MOUSEMOTION, 400, 20),
              Mouse(SDL_MOUSEBUTTONUP, 400, 20)});
    // Of the three events only the press and the release come through, as the motion over the bar
    // is dropped. The release must not be dropped too, or the pointer would stay down for good.
    // Its position stays off the canvas: y 20 maps to about 808, above the top at 720.
    ASSERT_EQ(held.pointer.size(), 2u);
    EXPECT_EQ(held.pointer[1].kind, InputEvent::Kind::PointerUp);
    EXPECT_FALSE(Letterbox::InCanvas(held.pointer[1].position));
}

// SDL can send a mouse event alongside a touch. Passing both on would make one tap count as two
// pointers.
TEST_F(InputMapperTest, MouseCopiesOfTouchesAreDropped) {
    EXPECT_TRUE(Feed({Mouse(SDL_MOUSEBUTTONDOWN, 400, 300, SDL_TOUCH_MOUSEID),
                      Mouse(SDL_MOUSEMOTION, 410, 300, SDL_TOUCH_MOUSEID)})
                    .pointer.empty());
}

// SDL's finger ids are arbitrary, so they are turned into small pointer ids starting at 1, as 0
// belongs to the mouse. A quarter of the 800 pixel width is 200, which is 320 in canvas units.
TEST_F(InputMapperTest, FingersTakeTheLowestFreeSlotAfterTheMouse) {
    const FrameInput down =
        Feed({Finger(SDL_FINGERDOWN, 70, 0.25f, 0.5f), Finger(SDL_FINGERDOWN, 71, 0.75f, 0.5f)});
    ASSERT_EQ(down.pointer.size(), 2u);
    EXPECT_EQ(down.pointer[0].pointerId, 1);
    EXPECT_EQ(down.pointer[1].pointerId, 2);
    EXPECT_NEAR(down.pointer[0].position.x, 320, 1e-3f);
    EXPECT_NEAR(down.pointer[1].position.x, 960, 1e-3f);

    // Finger 70 gives slot 1 back before 72 comes down, so 72 takes it, while 71 keeps slot 2 for
    // as long as it touches.
    const FrameInput again =
        Feed({Finger(SDL_FINGERUP, 70, 0.25f, 0.5f), Finger(SDL_FINGERDOWN, 72, 0.5f, 0.5f),
              Finger(SDL_FINGERMOTION, 71, 0.7f, 0.5f)});
    ASSERT_EQ(again.pointer.size(), 3u);
    EXPECT_EQ(again.pointer[0].pointerId, 1);
    EXPECT_EQ(again.pointer[1].pointerId, 1);  // the freed slot
    EXPECT_EQ(again.pointer[2].kind, InputEvent::Kind::PointerMove);
    EXPECT_EQ(again.pointer[2].pointerId, 2);
}

// The held key, mouse button and finger each get a release, though no such event came from SDL.
// The pointer releases lie outside the canvas so that they cannot land on the control that was
// pressed.
TEST_F(InputMapperTest, LosingTheFocusLetsGoOfEverythingWithoutClicking) {
    Feed({Down(SDL_SCANCODE_RIGHT, SDLK_RIGHT), Mouse(SDL_MOUSEBUTTONDOWN, 400, 300),
          Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f)});
    FrameInput out;
    mapper.ReleaseAll(out);
    EXPECT_EQ(out.actions, (Actions{{Action::SteerRight, false}, {Action::FocusRight, false}}));
    ASSERT_EQ(out.pointer.size(), 2u);
    for (const InputEvent& e : out.pointer) {
        EXPECT_EQ(e.kind, InputEvent::Kind::PointerUp);
        EXPECT_FALSE(Letterbox::InCanvas(e.position));
    }
    // The key-up that arrives after the focus comes back says nothing more.
    EXPECT_TRUE(Feed({Up(SDL_SCANCODE_RIGHT, SDLK_RIGHT), Mouse(SDL_MOUSEBUTTONUP, 400, 300)})
                    .actions.empty());
}

// The pad's B and Back buttons are different commands, PageBack and Back. The D-pad acts like an
// arrow key, giving both a steering and a focus action.
TEST_F(InputMapperTest, ControllerButtons) {
    EXPECT_EQ(Feed({Button(SDL_CONTROLLERBUTTONDOWN, 3, SDL_CONTROLLER_BUTTON_A),
                    Button(SDL_CONTROLLERBUTTONDOWN, 3, SDL_CONTROLLER_BUTTON_START),
                    Button(SDL_CONTROLLERBUTTONDOWN, 3, SDL_CONTROLLER_BUTTON_B),
                    Button(SDL_CONTROLLERBUTTONDOWN, 3, SDL_CONTROLLER_BUTTON_BACK),
                    Button(SDL_CONTROLLERBUTTONDOWN, 3, SDL_CONTROLLER_BUTTON_DPAD_LEFT)})
                  .actions,
              (Actions{{Action::Submit, true},
                       {Action::Pause, true},
                       {Action::PageBack, true},
                       {Action::Back, true},
                       {Action::SteerLeft, true},
                       {Action::FocusLeft, true}}));
}

// Two thresholds keep a stick near the edge from flickering. At -12000 a resting stick does not
// steer, yet after -20000 has started the steering, the same -12000 does not end it.
TEST_F(InputMapperTest, StickSteersPastTheDeadZoneAndLetsGoWellInsideIt) {
    EXPECT_TRUE(Feed({Axis(1, SDL_CONTROLLER_AXIS_LEFTX, -12000)}).actions.empty());
    EXPECT_EQ(Feed({Axis(1, SDL_CONTROLLER_AXIS_LEFTX, -20000),
                    Axis(1, SDL_CONTROLLER_AXIS_LEFTX, -12000)})
                  .actions,
              (Actions{{Action::SteerLeft, true}, {Action::FocusLeft, true}}));
    // Straight across to the other side.
    EXPECT_EQ(Feed({Axis(1, SDL_CONTROLLER_AXIS_LEFTX, 30000)}).actions,
              (Actions{{Action::SteerLeft, false},
                       {Action::FocusLeft, false},
                       {Action::SteerRight, true},
                       {Action::FocusRight, true}}));
    // Only a value this near the centre lets go. Negative y on an SDL stick is up, and the
    // vertical axis moves the focus without steering.
    EXPECT_EQ(Feed({Axis(1, SDL_CONTROLLER_AXIS_LEFTX, 2000)}).actions,
              (Actions{{Action::SteerRight, false}, {Action::FocusRight, false}}));
    EXPECT_EQ(Feed({Axis(1, SDL_CONTROLLER_AXIS_LEFTY, -20000)}).actions,
              (Actions{{Action::FocusUp, true}}));
}

// The key A and the pad's D-pad both hold SteerLeft, but FocusLeft and FocusDown come from the pad
// alone. Pulling out pad 4 therefore ends just those two, and SteerLeft waits for the key-up
// below.
TEST_F(InputMapperTest, UnpluggingAControllerLetsGoOnlyOfWhatItHeld) {
    Feed({Down(SDL_SCANCODE_A, SDLK_a),
          Button(SDL_CONTROLLERBUTTONDOWN, 4, SDL_CONTROLLER_BUTTON_DPAD_LEFT),
          Axis(4, SDL_CONTROLLER_AXIS_LEFTY, 20000)});
    FrameInput out;
    mapper.ReleaseController(4, out);
    // The keyboard still steers left.
    EXPECT_EQ(out.actions, (Actions{{Action::FocusDown, false}, {Action::FocusLeft, false}}));
    EXPECT_EQ(Feed({Up(SDL_SCANCODE_A, SDLK_a)}).actions, (Actions{{Action::SteerLeft, false}}));
}

}  // namespace
}  // namespace backend
