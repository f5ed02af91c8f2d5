#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {
class MeshRenderer;
}

namespace game {

// Keeps the chase camera's view of the vehicle clear: a level object between the camera and
// the vehicle, or closer to the camera than a few units, fades out quickly, so a passed pillar
// or block never fills the screen or is sliced by the near plane. It fades back in once clear.
class CameraClearance : public engine::Component {
  public:
    engine::GameObject* camera = nullptr;  // the camera whose view is kept clear
    float nearDistance = 3.5f;             // closer than this to the camera fades
    float margin = 3.5f;                   // half-width of the lane kept clear along the sight line
    float fadeSeconds = 0.12f;             // real time, in or out

    void Start() override;
    void LateUpdate() override;

  private:
    // A look at every piece covers the frames after it while the camera stays within kDrift of
    // where it was, the vehicle within kCarAhead beyond that, for at most kFramesPerLook
    // frames; a piece that lies farther than kUnseenMove beyond what they can reach is not
    // looked at in them. Every piece is placed once the level runs: one that is placed again
    // later is looked at every frame from then on.
    static constexpr int kFramesPerLook = 30;
    static constexpr float kDrift = 30, kCarAhead = 20, kUnseenMove = 60;
    // No parent's stamp is ever this (a piece with no parent is placed under 0).
    static constexpr std::uint64_t kNeverPlaced = ~std::uint64_t{0};
    // What a frame reads of each piece, kept to one cache line: most pieces are far from the
    // camera and only need their place checked.
    struct Piece {
        engine::GameObject* root = nullptr;
        // The box in the world, and the local place and parent's stamp it was placed for.
        engine::Vec3 lo{0.0f}, hi{0.0f};
        engine::Vec3 placedAt{0.0f};
        std::uint64_t placedUnder = kNeverPlaced;
        float shown = 1;
    };
    // The rest, read when a piece is placed again or fades.
    struct Look {
        engine::Vec3 min{0.0f}, max{0.0f};  // bounds about the root's world position
        std::vector<engine::MeshRenderer*> renderers;
        std::vector<float> alpha;  // each renderer's own alpha when shown
    };
    void Collect(engine::GameObject* level);
    // Whether the last look at every piece still covers this frame: the camera and the
    // vehicle near where they were then, the level as it was and not moved, the same distance
    // kept clear.
    bool Covered(const engine::Vec3& eye, const engine::Vec3& car) const;
    static void Apply(const Look& look, float shown);

    engine::GameObject* target_ = nullptr;
    engine::GameObject* level_ = nullptr;
    std::vector<Piece> pieces_;
    std::vector<Look> looks_;  // one for each piece, in the same order
    // A frame looks only at the pieces the last look at every piece found near, moving, or
    // faded. That look is taken again every few frames, once the camera or the vehicle has
    // gone on some way, or when the level's make-up or place has changed.
    std::vector<std::size_t> near_;
    std::vector<bool> moved_;  // each piece: seen placed again since its first placing
    engine::Vec3 lookedFrom_{0.0f};
    float lookedNear_ = 0;  // nearDistance then
    std::uint64_t lookedUnder_ = 0, lookedAtVersion_ = 0;
    int framesSinceLook_ = 0;
    bool looked_ = false;
};

}  // namespace game
