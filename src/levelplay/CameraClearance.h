#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/DueWheel.h"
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
    // A look at the pieces covers the frames after it while the camera stays within kDrift of
    // where it was, the vehicle within kCarAhead beyond that, for at most kFramesPerLook
    // frames; a piece that lies farther than kUnseenMove beyond what they can reach is not
    // looked at in them. Every piece is placed once the level runs: one that is placed again
    // later is looked at every frame from then on.
    static constexpr int kFramesPerLook = 30;
    static constexpr float kDrift = 30, kCarAhead = 20, kUnseenMove = 60;
    // A look needs only see the pieces near the stretch and those whose turn has come: a far
    // piece is looked at again just before the camera (at most kEyeStep a frame; the vehicle
    // goes 0.75) and the piece (kUnseenMove in kFramesPerLook frames) could close the gap
    // between them. A camera that goes farther in a frame has jumped, and the next look is
    // at every piece again.
    static constexpr float kEyeStep = 3;
    static constexpr std::uint32_t kPlanFrames = 4096;  // the farthest a next look is planned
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
    // Whether the last look still covers this frame: the camera and the vehicle near where
    // they were then, and SameWorld.
    bool Covered(const engine::Vec3& eye, const engine::Vec3& car) const;
    // Whether nothing but the camera and the vehicle has changed since the last look: the
    // level as it was and not moved, the same distance kept clear.
    bool SameWorld() const;
    static void Apply(const Look& look, float shown);

    engine::GameObject* target_ = nullptr;
    engine::GameObject* level_ = nullptr;
    std::vector<Piece> pieces_;
    std::vector<Look> looks_;  // one for each piece, in the same order
    // A frame looks only at the pieces the last look found near, moving, or faded. That look is
    // taken again every few frames, once the camera or the vehicle has gone on some way, or when
    // the level's make-up or place has changed.
    std::vector<std::size_t> near_;
    std::vector<bool> moved_;  // each piece: seen placed again since its first placing
    engine::Vec3 lookedFrom_{0.0f};
    float lookedNear_ = 0;  // nearDistance then
    std::uint64_t lookedUnder_ = 0, lookedAtVersion_ = 0;
    int framesSinceLook_ = 0;
    bool looked_ = false;
    // The far pieces, by the frame from which a look has to see them again.
    engine::DueWheel<kPlanFrames> due_;
    std::vector<std::size_t> seen_;  // the pieces a look sees, kept for its room
    std::uint64_t frame_ = 0, lookedAtFrame_ = 0;
    engine::Vec3 lastEye_{0.0f};
};

}  // namespace game
