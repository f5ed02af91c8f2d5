/*
 * Runs the game's SDL window with its OpenGL context, from opening to teardown. Open sets things
 * up in a fixed order: video driver, window and context, swap interval, first colour, controllers,
 * then the renderer. After that a frame goes through Poll, Render and Present in turn: Poll
 * gathers input and window changes, Render draws into the back buffer and notes whether anything
 * was drawn, and Present uses that note to swap, copy or just wait. Two letterboxes are kept, one
 * for input in window units and one for drawing in pixels.
 */
#include "platform/backend/Window.h"

#include <epoxy/gl.h>
#include <epoxy/glx.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "platform/backend/render/KeepLoadedLibraries.h"
#include "platform/backend/render/Renderer.h"
#include "platform/engine/ui/Picture.h"

namespace backend {

namespace {

// The destructor shuts down both with this mask; they are started apart, video in InitVideo and
// controllers in InitControllers.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;

void SetIcon(SDL_Window* window, const std::filesystem::path& icon,
             engine::PictureDecoder* pictures) {
    if (!pictures) return;
    std::string error;
    const auto picture = PictureCache::ReadFile(icon, pictures, error);
    // The surface only borrows the picture's pixels, so picture has to outlive it; rows are width
    // * 4 bytes, four per RGBA pixel.
    SDL_Surface* surface =
        picture ? SDL_CreateRGBSurfaceWithFormatFrom(
                      const_cast<std::uint8_t*>(picture->rgba.data()), picture->width,
                      picture->height, 32, picture->width * 4, SDL_PIXELFORMAT_RGBA32)
                : nullptr;
    if (!surface) {
        std::fprintf(stderr, "window icon (%s): %s; the window has none\n", icon.c_str(),
                     picture ? SDL_GetError() : error.c_str());
        return;
    }
    // SDL keeps its own copy of the icon, so the surface can go right after.
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

bool Invisible(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy";
}

bool InitVideo(bool hidden, std::string& error) {
    // A windowed game should not switch the desktop's compositor off.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // A hidden window needs no display: try the off-screen driver first, unless the
    // environment names a driver.
    if (hidden && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        // Without the reset the second try would ask for the off-screen driver again.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    error = std::string("cannot start video: ") + SDL_GetError();
    return false;
}

// Game controllers start after the window shows its first colour: looking for pads holds up
// nothing on screen then. Without them the game is played with keys and the mouse.
void InitControllers(const std::filesystem::path& mappings) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "slipstream: no game controllers: %s\n", SDL_GetError());
        return;
    }
    // Added before any controller is opened, so a pad plugged in at start is mapped too.
    std::error_code noFile;
    if (!mappings.empty() && std::filesystem::is_regular_file(mappings, noFile) &&
        SDL_GameControllerAddMappingsFromFile(mappings.c_str()) < 0) {
        std::fprintf(stderr, "slipstream: %s: %s\n", mappings.c_str(), SDL_GetError());
    }
}

// Puts `colour` on screen before the renderer exists: a clear and a swap, which need no
// shader (building the renderer's and drawing with them first takes a tenth of a second and
// more on software GL).
void ShowColour(SDL_Window* window, const engine::Color& colour) {
    glClearColor(colour.r, colour.g, colour.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
}

void AskForContext(int multisample) {
    // Attributes persist between calls in SDL, so each try starts from the defaults and the second
    // carries no multisampling over.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisample > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisample > 0 ? multisample : 0);
}

// What the machine offers when a 3.3 core context is refused, for the error message.
std::string DescribeDefaultContext(SDL_Window* window) {
    // Back to the default attributes, so the 3.3 core request does not rule out whatever the
    // driver would give.
    SDL_GL_ResetAttributes();
    SDL_GLContext any = SDL_GL_CreateContext(window);
    if (!any) return std::string("no OpenGL context at all (") + SDL_GetError() + ")";
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::string found = std::string("found OpenGL ") + (version ? version : "?") + " on " +
                        (renderer ? renderer : "?");
    SDL_GL_DeleteContext(any);
    return found;
}

// The swap interval that makes 60 frames a second on this display, or 0 when none does.
int IntervalFor60(SDL_Window* window) {
    SDL_DisplayMode mode;
    // An unknown rate is taken to suit interval 1; if swaps then come back much too early,
    // FramePacer gives vsync up.
    if (SDL_GetWindowDisplayMode(window, &mode) != 0 || mode.refresh_rate <= 0) return 1;
    const int r = mode.refresh_rate;
    // One hertz off a multiple of 60 still counts: 59 gives 1, 119 and 120 give 2, while 144
    // leaves 24 and gives 0.
    const int off = r % 60;
    return off <= 1 || off >= 59 ? static_cast<int>(std::lround(r / 60.0)) : 0;
}

// Whether the environment names a display or a video driver. Without one, SDL's drivers only
// fail one after another, and some print lines of their own on the way.
bool DisplayNamed() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = SDL_getenv(name);
        if (value && *value) return true;
    }
    return false;
}

}  // namespace

// Returns nullptr with error set on failure. Until the Window object exists, each early return has
// to undo by hand what was started; from then on the destructor does it.
std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    if (!options.hidden && !DisplayNamed()) {
        error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
        return nullptr;
    }
    if (!InitVideo(options.hidden, error)) return nullptr;
    if (options.videoStarted) options.videoStarted();
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!options.hidden && Invisible(driver)) {
        error = "no display: SDL fell back to its \"" + driver +
                "\" video driver, which nobody can see (is DISPLAY or WAYLAND_DISPLAY set?)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.fullscreen && !options.hidden) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int width = std::max(options.width, 1), height = std::max(options.height, 1);

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Tries the wanted multisampling first, then none. The window is made anew each time because
    // the sample count is fixed when its pixel format is chosen. After the last try a window
    // without a context is kept, for DescribeDefaultContext to probe.
    for (int samples : {options.multisample, 0}) {
        AskForContext(samples);
        window = SDL_CreateWindow(options.title.c_str(), options.x.value_or(SDL_WINDOWPOS_CENTERED),
                                  options.y.value_or(SDL_WINDOWPOS_CENTERED), width, height, flags);
        if (window) context = SDL_GL_CreateContext(window);
        if (context || samples == 0) break;
        if (window) SDL_DestroyWindow(window);
        window = nullptr;
    }
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    if (!context || epoxy_gl_version() < 33) {
        // Read before DescribeDefaultContext makes further SDL calls that could replace the
        // message.
        const std::string reason = context ? "" : std::string(SDL_GetError());
        if (context) SDL_GL_DeleteContext(context);
        error = "no OpenGL 3.3 core context" + (reason.empty() ? "" : " (" + reason + ")") + "; " +
                DescribeDefaultContext(window);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }

    KeepLoadedLibraries();
    bool vsync = false;
    const bool offscreen = Invisible(driver);
    if (options.vsync && !offscreen) {
        const int interval = IntervalFor60(window);
        // Vsync is trusted only if the display has a fitting interval and the driver accepts it;
        // otherwise swaps are asked not to wait and the pacer sleeps.
        vsync = interval > 0 && SDL_GL_SetSwapInterval(interval) == 0;
    }
    if (!vsync) SDL_GL_SetSwapInterval(0);
    if (options.firstColour && !offscreen) ShowColour(window, *options.firstColour);
    if (options.opened) options.opened();
    InitControllers(options.controllerMappings);

    // The window, context and video now belong to w, so the failing return below cleans up through
    // the destructor.
    std::unique_ptr<Window> w(new Window(window, context, vsync));
    w->icon_ = options.contentDir / "images" / "icon.png";
    w->iconPictures_ = options.pictures;
    w->offscreen_ = offscreen;
    w->renderer_ = Renderer::Create(options.contentDir / "images", options.pictures, error);
    if (!w->renderer_) {
        error = "renderer: " + error;
        return nullptr;
    }
    w->UpdateLetterbox();
    // Has to come before the next line, which reads copyDisplay_ to tell the renderer whether the
    // back buffer keeps its picture.
    w->FindCopyToWindow(driver);
    w->renderer_->SetKeepsBackBuffer(offscreen || w->copyDisplay_);
    return w;
}

void Window::FindCopyToWindow(const std::string& videoDriver) {
    // GLX on an X display; elsewhere (Wayland, an EGL context) frames are swapped whole.
    if (videoDriver != "x11" || !glXGetCurrentContext()) return;
    Display* display = glXGetCurrentDisplay();
    if (!display ||
        !epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_copy_sub_buffer")) {
        return;
    }
    copyDisplay_ = display;
    copyDrawable_ = glXGetCurrentDrawable();
}

Window::Window(SDL_Window* window, SDL_GLContext context, bool vsync)
    : window_(window), context_(context), pacer_(vsync) {}

Window::~Window() {
    // The renderer goes while its context is still there, pads are closed before their subsystem
    // stops, and the context goes before its window.
    renderer_.reset();
    for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(kSubsystems);
}

void Window::UpdateLetterbox() {
    int w = 0, h = 0;
    // Mouse events come in window units, drawing is in pixels, and on a high-density display these
    // differ: a 1280x720 window with 2560x1440 pixels gets scale 1 for input and 2 for drawing.
    SDL_GetWindowSize(window_, &w, &h);
    inputBox_ = Letterbox::Fit(w, h);
    SDL_GL_GetDrawableSize(window_, &w, &h);
    drawBox_ = Letterbox::Fit(w, h);
}

FrameInput Window::Poll() {
    FrameInput in;
    const bool wasBackground = minimized_ || hidden_;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                in.quit = true;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        in.quit = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // Keys let go while another window has the focus may not be seen here, so
                        // everything held is released now.
                        input_.ReleaseAll(in);
                        in.focusGained = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        in.focusGained = true;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        UpdateLetterbox();
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        // The desktop may have lost what the window showed.
                        renderer_->RedrawWhole();
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimized_ = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        minimized_ = false;
                        break;
                    case SDL_WINDOWEVENT_HIDDEN:
                        hidden_ = true;
                        break;
                    case SDL_WINDOWEVENT_SHOWN:
                        hidden_ = false;
                        break;
                    default:
                        break;
                }
                break;
            case SDL_KEYDOWN:
                // An F11 press stays here and does not reach the input handler; key repeat is
                // ignored, or holding it would flip the mode back and forth.
                if (e.key.keysym.sym == SDLK_F11) {
                    if (!e.key.repeat) SetFullscreen(!fullscreen());
                    break;
                }
                input_.Handle(e, inputBox_, in);
                break;
            case SDL_CONTROLLERDEVICEADDED:
                // Here which is a device index, while in the removal event it is an instance id;
                // the two are not interchangeable.
                AddController(e.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                RemoveController(e.cdevice.which, in);
                break;
            default:
                input_.Handle(e, inputBox_, in);
                break;
        }
    }
    // Set only on a net change: minimised and restored within one poll reports nothing.
    if ((minimized_ || hidden_) != wasBackground) in.background = minimized_ || hidden_;
    return in;
}

void Window::AddController(int deviceIndex) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // If a pad is announced again, opening it once more would put a second handle in the list.
    for (SDL_GameController* c : controllers_) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id) return;
    }
    if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) controllers_.push_back(c);
}

void Window::RemoveController(SDL_JoystickID id, FrameInput& out) {
    // Buttons still held on the pad get no release of their own once it is gone, so the input side
    // is told before the handle is closed.
    input_.ReleaseController(id, out);
    std::erase_if(controllers_, [id](SDL_GameController* c) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) != id) return false;
        SDL_GameControllerClose(c);
        return true;
    });
}

void Window::Render(engine::World& world) {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // The pixel size can change without a size event having been handled yet, and a stale box
    // would misplace the picture.
    if (w != drawBox_.windowWidth || h != drawBox_.windowHeight) UpdateLetterbox();
    // Passed anew each frame because the pacer may drop vsync while running.
    renderer_->SetSwapsWithVsync(pacer_.vsync());
    drawn_ = renderer_->Render(world, drawBox_);
}

// Call after Render and before Present: it reads the back buffer, whose contents a swap may leave
// undefined. The picture covers the whole window, bars included, at the size of the last
// letterbox.
bool Window::Screenshot(const std::filesystem::path& png, std::string& error) {
    const int w = drawBox_.windowWidth, h = drawBox_.windowHeight;
    // Four bytes a pixel: a width of 1280 makes rows of 5120 bytes, and the PNG writer is given
    // -5120 as its stride.
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    readback_.resize(row * static_cast<std::size_t>(h));
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, readback_.data());
    // The window's alpha means nothing in a picture.
    for (std::size_t i = 3; i < readback_.size(); i += 4) readback_[i] = 255;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGBA;
    // GL's rows go bottom-up: a negative stride writes them top-down.
    const bool ok = png_image_write_to_file(&image, png.c_str(), 0, readback_.data(),
                                            -static_cast<png_int_32>(row), nullptr) != 0;
    if (!ok) error = "cannot write " + png.string() + ": " + image.message;
    png_image_free(&image);
    return ok;
}

void Window::Present() {
    PresentFrame();
    // Reading the icon's picture would hold up the first frame.
    if (!icon_.empty()) {
        SetIcon(window_, icon_, iconPictures_);
        // Cleared even when the icon could not be set, so it is tried once and not in every frame.
        icon_.clear();
    }
}

void Window::PresentFrame() {
    if (!drawn_) {
        pacer_.AfterFrameWithoutSwap();
        return;
    }
    // Swapping an off-screen surface returns at once; finishing keeps frame times honest.
    if (offscreen_) glFinish();
    if (copyDisplay_ && renderer_->shownByCopy()) {
        // What the frame drew goes to the window, and the back buffer keeps the whole frame.
        const PixelArea& a = renderer_->drawnArea();
        glXCopySubBufferMESA(static_cast<Display*>(copyDisplay_), copyDrawable_, a.x, a.y, a.width,
                             a.height);
        pacer_.AfterFrameWithoutSwap();
        return;
    }
    SDL_GL_SwapWindow(window_);
    // False means the swap was not waiting for the display; with the interval at 0 the pacer's
    // sleep alone sets the pace.
    if (!pacer_.AfterSwap()) SDL_GL_SetSwapInterval(0);
}

void Window::Idle() {
    // Waits at most 100 ms and returns sooner when an event comes; the null pointer leaves that
    // event queued for the next Poll.
    SDL_WaitEventTimeout(nullptr, 100);
}

// Uses the input box, so the point is in window units as mouse events give it, not in drawable
// pixels.
engine::Vec2 Window::WindowToCanvas(engine::Vec2 windowPixel) const {
    return inputBox_.ToCanvas(windowPixel);
}

engine::Vec2 Window::CanvasToWindow(engine::Vec2 canvas) const {
    return inputBox_.ToWindow(canvas);
}

void Window::SetFullscreen(bool on) {
    // Desktop fullscreen keeps the display's mode; the boxes are refitted at once rather than at
    // the next size event.
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    UpdateLetterbox();
}

Window::Geometry Window::geometry() const {
    Geometry g{};
    SDL_GetWindowSize(window_, &g.width, &g.height);
    SDL_GetWindowPosition(window_, &g.x, &g.y);
    return g;
}

bool Window::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

const RenderStats& Window::renderStats() const {
    return renderer_->stats();
}

}  // namespace backend

namespace backend {

// False means the text did not reach the clipboard; the reason goes to stderr.
bool Window::SetClipboardText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    std::fprintf(stderr, "share: cannot set the clipboard: %s\n", SDL_GetError());
    return false;
}

}  // namespace backend
