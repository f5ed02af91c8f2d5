/*
 * Hands out one constant table, the version beside the two ways to open a window, through a
 * function with C linkage, so a caller needs just one unmangled name.
 */
#include "app/WindowModule.h"
#include "app/window/WindowRunner.h"
#include "platform/backend/Window.h"

namespace app {

namespace {

class BackendHiddenWindow final : public HiddenWindow {
  public:
    // Takes sole ownership of the backend window, which closes with this object.
    explicit BackendHiddenWindow(std::unique_ptr<backend::Window> window)
        : window_(std::move(window)) {}
    void Render(engine::World& world) override { window_->Render(world); }
    bool Screenshot(const std::filesystem::path& png, std::string& error) override {
        return window_->Screenshot(png, error);
    }

  private:
    std::unique_ptr<backend::Window> window_;
};

std::unique_ptr<HiddenWindow> OpenHidden(int width, int height,
                                         const std::filesystem::path& contentDir,
                                         engine::PictureDecoder* pictures, std::string& error) {
    backend::WindowOptions wo;
    wo.hidden = true;
    wo.vsync = false;
    wo.width = width;
    wo.height = height;
    wo.contentDir = contentDir;
    wo.pictures = pictures;
    // A failed open gives null, which is passed on as it is; `error` goes to Open by reference.
    auto window = backend::Window::Open(wo, error);
    if (!window) return nullptr;
    return std::make_unique<BackendHiddenWindow>(std::move(window));
}

const WindowModule kModule{SLIPSTREAM_VERSION, &RunWindow, &OpenHidden};

}  // namespace

// The table has static storage: callers must not free it, and the pointer holds while this module
// stays loaded.
extern "C" __attribute__((visibility("default"))) const WindowModule* slipstream_window_module() {
    return &kModule;
}

}  // namespace app
