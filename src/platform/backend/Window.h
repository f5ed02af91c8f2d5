#pragma once

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/FramePacer.h"
#include "platform/backend/Letterbox.h"
#include "platform/backend/input/FrameInput.h"
#include "platform/backend/input/InputMapper.h"
#include "platform/backend/render/RenderStats.h"
#include "platform/engine/World.h"

namespace engine {
class PictureDecoder;
}

namespace backend {

class Renderer;

struct WindowOptions {
    int width = 1280, height = 720;
    std::optional<int> x, y;  // the place on the desktop; centred when not given
    bool fullscreen = false;
    bool vsync = true;
    // For `sim --render`: nobody sees the window. It then draws through SDL's off-screen
    // driver when it can, needing no display at all.
    bool hidden = false;
    int multisample = 0;  // MSAA samples; 0 for none (software GL pays dearly for them)
    std::string title = "Slipstream";
    std::filesystem::path contentDir;  // pictures under contentDir/images
    // Turns the content's picture files into pixels; without one they are drawn as plain
    // rectangles and the window has no icon.
    engine::PictureDecoder* pictures = nullptr;
    // Controller mappings of the player's own, added to SDL's database (and to what
    // SDL_GAMECONTROLLERCONFIG holds); a missing file is no fault.
    std::filesystem::path controllerMappings;
    // The colour the window shows from the moment it opens until the game's first frame (the
    // loading page's background), so that a visible window is not blank while the renderer
    // and the first scene are made.
    std::optional<engine::Color> firstColour;
    // Called once SDL's video has started, before the window is made.
    std::function<void()> videoStarted;
    // Called once the window and its GL context are made and the first colour is on screen:
    // work that would compete with opening them (loading a library) can start then.
    std::function<void()> opened;
};

// The game's window: an SDL window with an OpenGL 3.3 core context, its input and its frame
// pacing. One at a time.
class Window {
  public:
    // nullptr and a one-line reason when there is no display (a visible window never falls
    // back to SDL's off-screen or dummy drivers) or no OpenGL 3.3 core context.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Everything that happened since the last poll. F11 toggles full screen here.
    FrameInput Poll();
    // Draws the scene from the camera with the highest depth, then every canvas.
    void Render(engine::World& world);
    // Writes the frame just rendered (before Present) as a PNG.
    bool Screenshot(const std::filesystem::path& png, std::string& error);
    // Shows the frame and holds the pace at 60 a second. A frame that looked as the one before
    // was not drawn: the window keeps showing that one. Where the window can take a part of
    // the frame, a frame of canvases alone goes to it by the part that changed.
    void Present();
    // While nothing is drawn (the window is minimised or hidden): waits a little for events.
    void Idle();

    // Window pixels (origin top-left) to canvas units and back, for the letterboxed canvas.
    engine::Vec2 WindowToCanvas(engine::Vec2 windowPixel) const;
    engine::Vec2 CanvasToWindow(engine::Vec2 canvas) const;

    void SetFullscreen(bool fullscreen);
    bool fullscreen() const;
    // Puts text on the desktop's clipboard; false when the desktop refuses it.
    static bool SetClipboardText(const std::string& text);
    // The window's size and place on the desktop while it is not full screen.
    struct Geometry {
        int width, height, x, y;
    };
    Geometry geometry() const;
    void SetKeyBindings(const std::map<Action, std::vector<SDL_Scancode>>& bindings) {
        input_.SetKeyBindings(bindings);
    }
    // Whether presenting waits for the display; false once pacing falls back to sleeping.
    bool vsync() const { return pacer_.vsync(); }
    const RenderStats& renderStats() const;

  private:
    Window(SDL_Window* window, SDL_GLContext context, bool vsync);
    void UpdateLetterbox();
    void PresentFrame();
    // Whether the window can take a part of the back buffer without a swap.
    void FindCopyToWindow(const std::string& videoDriver);
    void AddController(int deviceIndex);
    void RemoveController(SDL_JoystickID id, FrameInput& out);

    SDL_Window* window_;
    SDL_GLContext context_;
    std::unique_ptr<Renderer> renderer_;
    FramePacer pacer_;
    InputMapper input_;
    Letterbox inputBox_;  // window coordinates, as events report them
    Letterbox drawBox_;   // drawable pixels
    bool offscreen_ = false;
    bool minimized_ = false;
    bool hidden_ = false;
    bool drawn_ = false;
    // The GLX display and drawable for copying part of a frame to the window; null without.
    void* copyDisplay_ = nullptr;
    unsigned long copyDrawable_ = 0;
    std::vector<SDL_GameController*> controllers_;
    std::vector<unsigned char> readback_;
    std::filesystem::path icon_;  // set once the first frame is shown
    engine::PictureDecoder* iconPictures_ = nullptr;
};

}  // namespace backend
