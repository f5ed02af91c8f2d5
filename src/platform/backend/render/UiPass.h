#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/Letterbox.h"
#include "platform/backend/render/PictureCache.h"
#include "platform/backend/render/PixelArea.h"
#include "platform/backend/render/RenderStats.h"
#include "platform/backend/render/ShaderProgram.h"
#include "platform/backend/render/TextCache.h"
#include "platform/backend/render/UiAtlas.h"
#include "platform/backend/render/UiLayer.h"
#include "platform/backend/render/UiLayout.h"
#include "platform/engine/ui/Canvas.h"

namespace backend {

// Canvases over the scene: images and texts in hierarchy order, children over parents, one draw
// per run of plain rectangles and per run of pictures from one texture. Strings and small
// pictures share an atlas, so that a run of them is one draw. Each element's own colour alpha
// counts; a parent's does not carry over to its children.
class UiPass {
  public:
    UiPass();
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    bool Init(std::string& error);
    // Software GL builds each program's code for a state at its first draw, a few tens of
    // milliseconds each: the first frame would wait for the plain program's and the textured
    // one's. Until the plain program has drawn, plain quads are drawn by the textured one from
    // a white texel of the atlas (the same pixels); this draws the plain program once, unseen,
    // in the frame after the first one that needed it, before anything on screen changes.
    // Whether it drew now.
    bool BuildPlainLate(const Letterbox& box);
    // Lays out this frame's quads; Draw then draws them.
    void Collect(const std::vector<const engine::Canvas*>& canvases, const Letterbox& box,
                 PictureCache& pictures, TextCache& texts, RenderStats& stats);
    // The part of the canvas that looks different from the frame collected before this one, in
    // canvas units; nothing when every quad looks as it did.
    std::optional<engine::Rect> Changed();
    void Draw(const Letterbox& box, RenderStats& stats);
    // Draws them over a 3D scene through the layer that keeps them composed, in two steps
    // around the scene: before it, what changed since the frame before is drawn again into the
    // layer; after it, the layer goes over it, in the whole canvas area or only in `parts`
    // (where the quads are drawn straight over the scene, all of them are).
    // With `deferDim`, a change that the quads over it let through no more than
    // kDimThrough of waits in the layer's old pixels until a call without it.
    // With `lively`, quads that changed lately (a pulsing glow) are drawn straight, and the
    // layer keeps the rest and need not be redrawn for them: under or over the layer where
    // the order of what overlaps them allows (only with `underOrOver`, for a layer put over
    // the whole canvas area), else, where they are small, on their own part of the window
    // that the layer leaves out, with every quad that reaches it, in order.
    void PrepareOverScene(const Letterbox& box, RenderStats& stats, bool deferDim = false,
                          bool lively = false, bool underOrOver = false);
    void DrawOverScene(const Letterbox& box, const std::vector<PixelArea>* parts,
                       RenderStats& stats);
    // Whether PrepareOverScene kept the layer of the frame before, drawing again only the parts
    // that changed (canvas units).
    bool LayerKept() const { return overScene_ == OverScene::Layer && layerKept_; }
    const std::vector<engine::Rect>& redrawnParts() const { return parts_; }
    // The layer no longer holds the last frame (it was drawn without it).
    void ForgetLayer() {
        layer_.Forget();
        deferred_.clear();
    }
    // The largest part of the canvas where this frame's quads hide whatever lies under them
    // (canvas units), if any: there the scene need not be drawn.
    std::optional<engine::Rect> SceneHidden() const;
    // Whether this frame's quads let through at most kDimThrough of the scene everywhere on
    // the canvas (a popup's shades over the menu).
    bool SceneDim() const;
    // What shows through quads that let through this share or less moves a pixel by at most
    // 5 levels of 255 (a scene that goes from black to white under them): it may be drawn
    // less often than the rest of the frame.
    static constexpr float kDimThrough = 0.02f;

  private:
    struct Vertex {
        float position[2];
        float uv[2];
        std::uint8_t color[4];
        float local[2];
        float shape[4];
    };
    // `shape` is the element's whole rect, which rounded corners and radial fills refer to.
    struct Shape {
        engine::Rect rect;
        float radius = 0;
        float radialFill = 1;
    };
    // What a quad samples: a place in the atlas, a picture's own texture, or neither.
    struct Source {
        const AtlasSlot* slot = nullptr;
        const Texture* texture = nullptr;
    };
    // Quads wait for the end of the frame: the atlas may move its images while it fills.
    struct Pending {
        UiQuad quad;
        engine::Color color;
        Shape shape;
        Source source;
    };
    // What a quad looks like, wherever its pixels lie in the atlas.
    struct Look {
        engine::Rect rect;
        float uv[4];
        engine::Color color;
        float shape[6];
        std::uint64_t source;  // the pixels' serial, or the texture's
        bool operator==(const Look& o) const;
    };
    struct Run {
        GLuint texture;  // 0: plain
        GLuint sampler;
        GLint first;
        GLsizei count;
    };
    // Where a quad is drawn over a scene: straight before the layer, in it, straight after,
    // or straight on a part of its own with the layer's quads there.
    enum class Group : std::uint8_t { Under, Layer, Over, Apart };
    // The most of the canvas a quad drawn apart may cover: more is redrawn cheaper in the
    // layer than drawn straight with everything over and under it.
    static constexpr int kApartShareOfCanvas = 16;
    // Frames a quad that changed stays drawn straight: a change that goes on (a pulse, a
    // count) moves it out of the layer once, and back once it has stopped.
    static constexpr int kLivelyFrames = 30;

    void AddImage(const engine::Image& image, const engine::Rect& rect, const Letterbox& box,
                  PictureCache& pictures);
    void AddText(const engine::Text& text, const engine::Rect& rect, const Letterbox& box,
                 TextCache& texts);
    static Look LookOf(const Pending& p, std::uint64_t source);
    // The quad of a whole atlas picture over `rect`, no larger than its ink: the blank margin
    // of a string's lines is neither blended nor put in the layer's cover.
    static UiQuad InkOf(const engine::Rect& rect, const PixelImage& pixels);
    // The parts of the canvas that look different from the frame before, none overlapping, less
    // where the quads over a change hide it.
    // With `dim`, the parts that show at no more than kDimThrough go there instead.
    void ChangedParts(std::vector<engine::Rect>& parts,
                      std::vector<engine::Rect>* dim = nullptr) const;
    // Whether quad `k` is in the layer and looks as it did there in the frame before, at the
    // same place in the list.
    bool Steady(std::size_t k) const {
        return k < lastLooks_.size() && groups_[k] == Group::Layer &&
               lastGroups_[k] == Group::Layer && looks_[k] == lastLooks_[k];
    }
    // Puts the quads that changed lately under or over the layer where they can go, or
    // apart; and works out the parts of the window drawn apart.
    void GroupLively(const Letterbox& box, bool underOrOver);
    // The quads of the layer and those apart, straight within each part drawn apart.
    void DrawApart(const Letterbox& box, RenderStats& stats);
    // The largest part of `area` that the quads from `first` on hide (those that look as they
    // did alone, if `steadyOnly`).
    // `through`: the most they may let through.
    std::optional<engine::Rect> HiddenPart(const engine::Rect& area, std::size_t first,
                                           bool steadyOnly, float through) const;
    void Upload();
    // The quads of `runs` from `firstQuad` on.
    void DrawRuns(const Letterbox& box, const std::vector<Run>& runs, RenderStats& stats,
                  std::size_t firstQuad = 0);
    // Where a plain quad covers evenly with its colour: clear of its rounded corners, as a wide
    // and a tall rect (one with square corners); nowhere for other quads.
    struct Even {
        engine::Rect rects[2];
        int count = 0;
        bool Covers(const engine::Rect& r) const;
    };
    static Even EvenRects(const Pending& p, const Letterbox& box);
    // Clears one changed part of the layer and draws it again.
    void RedrawPart(const engine::Rect& part, const Letterbox& box, RenderStats& stats);
    void WriteQuads();
    // The runs of the quads drawn under the layer, less what the layer's steady quads hide.
    void WriteUnder();
    // A plain quad given `white` is drawn from that white texel.
    void WriteQuad(const Pending& p, const AtlasSlot* white);
    // Puts the program's uniforms and the blending that every quad is drawn with.
    void UseForQuads(const Letterbox& box);

    struct Program {
        ShaderProgram shader;
        GLint canvasToClip = -1, pixel = -1;
        bool Init(bool textured, std::string& error);
    };
    Program plain_, textured_;
    GLuint vertexArray_ = 0, vertexBuffer_ = 0;
    GLuint atlasSampler_ = 0, pictureSampler_ = 0;
    UiAtlas atlas_;
    UiLayer layer_;
    // Until the plain program has drawn: the white texel plain quads are drawn from.
    PixelImage white_;
    const AtlasSlot* whiteSlot_ = nullptr;
    bool plainDrawn_ = false, whiteDrawn_ = false;
    // How PrepareOverScene left this frame's quads: drawn straight, or composed in the layer
    // (kept from the frame before, or made anew).
    enum class OverScene { Nothing, Straight, Layer } overScene_ = OverScene::Nothing;
    bool layerKept_ = false;
    std::vector<engine::Rect> covered_, parts_;
    // Dim changes not yet drawn into the layer.
    std::vector<engine::Rect> deferred_;
    std::vector<Pending> pending_;
    std::vector<Even> evens_;  // each quad's
    std::vector<Look> looks_, lastLooks_;
    std::vector<Group> groups_, lastGroups_;  // each quad's, this frame and the one before
    std::vector<int> changedAgo_;             // frames since each quad last changed, at most
                                              // kLivelyFrames
    std::vector<Vertex> vertices_, uploaded_;
    // The parts of the canvas drawn apart (canvas units), and their pixels in the layer.
    std::vector<engine::Rect> apartRects_;
    std::vector<PixelArea> apartPixels_;
    // Every quad's, each group's, and those of the part drawn apart being drawn.
    std::vector<Run> runs_, groupRuns_[4], apartRuns_;
    // The run of every quad's that quad `k` is in.
    const Run& QuadRun(std::size_t k) const;
    const std::vector<Run>& RunsOf(Group g) const { return groupRuns_[static_cast<int>(g)]; }
};

}  // namespace backend
