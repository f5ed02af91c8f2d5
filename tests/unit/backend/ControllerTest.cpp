#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/backend/Window.h"

namespace backend {
namespace {

// A controller plugged in while the game runs, played and pulled out again: SDL's virtual
// joysticks stand in for the pad, the window is the game's own (off-screen, no display).
class ControllerTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // A hidden window never has the focus, and SDL holds pad events back from a game
        // without it.
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    }

    std::unique_ptr<Window> Open(const std::filesystem::path& mappings = {}) {
        WindowOptions o;
        o.width = 320;
        o.height = 240;
        o.hidden = true;
        o.contentDir = TEST_CONTENT_DIR;
        o.controllerMappings = mappings;
        std::string error;
        auto window = Window::Open(o, error);
        if (!window) skip_ = error;
        return window;
    }

    static bool Saw(const FrameInput& in, Action a, bool pressed) {
        return std::find(in.actions.begin(), in.actions.end(), ActionEvent{a, pressed}) !=
               in.actions.end();
    }

    // Polls until the window has taken in what SDL queued.
    static FrameInput PollSome(Window& w) {
        FrameInput all;
        for (int i = 0; i < 3; ++i) {
            FrameInput in = w.Poll();
            all.actions.insert(all.actions.end(), in.actions.begin(), in.actions.end());
        }
        return all;
    }

    std::string skip_;
};

TEST_F(ControllerTest, APadPluggedInWhileRunningPlaysAndLetsGoWhenPulledOut) {
    auto window = Open();
    if (!window) GTEST_SKIP() << skip_;
    SDL_VirtualJoystickDesc pad{};
    pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    pad.naxes = SDL_CONTROLLER_AXIS_MAX;
    pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    pad.name = "test pad";
    const int device = SDL_JoystickAttachVirtualEx(&pad);
    ASSERT_GE(device, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(device));
    PollSome(*window);
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(joystick, nullptr) << "the window did not open the new pad";

    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    SDL_JoystickUpdate();
    EXPECT_TRUE(Saw(PollSome(*window), Action::SteerLeft, true));
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickUpdate();
    EXPECT_TRUE(Saw(PollSome(*window), Action::Submit, true));

    // Pulled out while held: what it held is let go.
    SDL_JoystickDetachVirtual(device);
    const FrameInput after = PollSome(*window);
    EXPECT_TRUE(Saw(after, Action::SteerLeft, false));
    EXPECT_TRUE(Saw(after, Action::Submit, false));
}

TEST_F(ControllerTest, APadUnknownToSdlIsMappedFromThePlayersOwnFile) {
    SDL_VirtualJoystickDesc stick{};
    stick.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    stick.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    stick.nbuttons = 4;
    stick.name = "homemade stick";
    stick.vendor_id = 0x1234;
    stick.product_id = 0x5678;
    // The stick's GUID is only known once SDL has it; attach it once to learn it.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    const int probe = SDL_JoystickAttachVirtualEx(&stick);
    ASSERT_GE(probe, 0) << SDL_GetError();
    char guid[64];
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(probe), guid, sizeof guid);
    ASSERT_FALSE(SDL_IsGameController(probe));
    SDL_JoystickDetachVirtual(probe);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);

    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "slipstream-test-gamecontrollerdb.txt";
    std::ofstream(file) << guid
                        << ",homemade stick,a:b2,b:b3,dpleft:b0,dpright:b1,platform:Linux,\n";
    auto window = Open(file);
    std::filesystem::remove(file);
    if (!window) GTEST_SKIP() << skip_;
    const int device = SDL_JoystickAttachVirtualEx(&stick);
    ASSERT_GE(device, 0) << SDL_GetError();
    EXPECT_TRUE(SDL_IsGameController(device));
    PollSome(*window);
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(joystick, nullptr);
    SDL_JoystickSetVirtualButton(joystick, 2, 1);  // the file's "a"
    SDL_JoystickUpdate();
    EXPECT_TRUE(Saw(PollSome(*window), Action::Submit, true));
    SDL_JoystickDetachVirtual(device);
    PollSome(*window);
}

}  // namespace
}  // namespace backend
