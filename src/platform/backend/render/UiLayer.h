#pragma once

#include <epoxy/gl.h>

#include <optional>
#include <vector>

#include "platform/backend/Letterbox.h"
#include "platform/backend/render/PixelArea.h"
#include "platform/backend/render/RenderStats.h"
#include "platform/backend/render/ShaderProgram.h"
#include "platform/engine/ui/RectTransform.h"

namespace backend {

// The layer's pixels a canvas rect reaches, a pixel more on each side for filtered edges, within
// a layer of `width` x `height`; rows counted from the bottom, as the canvas counts them.
PixelArea LayerPixels(const engine::Rect& r, float scale, int width, int height);

// The canvases over a 3D scene, kept composed in a texture of their own between frames. Most
// of the UI looks the same from one frame to the next while the scene under it moves: drawn
// straight over the scene, every quad would be blended again each frame (a modal popup over
// the menu is several screens of blended pixels). Composed once, the UI costs one cheap pass
// over the pixels it covers, plus redrawing where it changed. Premultiplied colour composes
// the same either way: the layer starts clear and takes every quad as the screen would.
class UiLayer {
  public:
    UiLayer() = default;
    ~UiLayer();
    UiLayer(const UiLayer&) = delete;
    UiLayer& operator=(const UiLayer&) = delete;

    // Whether the layer holds the last frame's UI at this canvas size.
    bool Holds(const Letterbox& box) const {
        return valid_ && width_ == box.width && height_ == box.height;
    }
    // The layer is out of date (nothing was composed into it this frame).
    void Forget() { valid_ = false; }
    // Draws go to the layer from here to End, with the viewport on it. False when the layer
    // cannot be made; the caller then draws over the scene itself.
    bool Begin(const Letterbox& box);
    void ClearAll();
    // Clears one part of the canvas (canvas units) and keeps the draws that follow in it.
    void ClearPart(const engine::Rect& part, const Letterbox& box);
    // Where the layer's quads lie (their canvas rects) for the next composites: the window
    // pixels it would then cover. Elsewhere the layer is clear and leaves the window as it is.
    // Within `apart` (layer pixels) the composite leaves the window as it is too: whatever
    // the layer holds there is drawn straight instead.
    long Cover(const Letterbox& box, const std::vector<engine::Rect>& covered,
               const std::vector<PixelArea>& apart);
    // Back to the window.
    void End(const Letterbox& box);
    // Puts the layer over what the window holds, only where some quad lies, and only within
    // `parts` if given.
    void Composite(const Letterbox& box, const std::vector<PixelArea>* parts, RenderStats& stats);

  private:
    bool Make(int width, int height);
    void Release();
    // The composite's quads over the cover, uploaded.
    void MakeQuads();

    GLuint framebuffer_ = 0, texture_ = 0;
    GLuint vertexArray_ = 0, vertexBuffer_ = 0;
    ShaderProgram program_;
    GLint sizeUniform_ = -1, originUniform_ = -1;
    bool broken_ = false;  // the driver gave no usable layer; reported once
    bool valid_ = false;
    int width_ = 0, height_ = 0;
    // Layer pixels some quad reaches, as given to Cover, as areas that do not overlap, and
    // those the composite's quads were made for.
    std::vector<PixelArea> reached_, cover_, drawnCover_, cut_;
    PixelUnion union_;
    std::vector<engine::Rect> lastCovered_;
    std::vector<PixelArea> lastApart_;
    int coverWidth_ = 0, coverHeight_ = 0;  // the canvas area `cover_` is for
    long coverArea_ = 0;
    std::vector<float> vertices_;
};

}  // namespace backend
