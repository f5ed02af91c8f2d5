#include "levelplay/CameraClearance.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <utility>

#include "levelplay/GameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/render/Renderers.h"

namespace game {

using engine::Vec3;

namespace {

// Track, tunnel and walls run the level's length; they are what the view is of.
constexpr float kLongestPiece = 60;

float DistanceToBox(const Vec3& p, const Vec3& lo, const Vec3& hi) {
    const Vec3 nearest = glm::clamp(p, lo, hi);
    return glm::length(p - nearest);
}

// Whether the matrix only moves: then every vertex goes to itself plus the translation, exactly
// (a product with 1 or 0 is exact), and the moved bounds are the mesh's own bounds moved.
bool OnlyMoves(const engine::Mat4& m) {
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 4; ++r) {
            if (m[c][r] != (c == r ? 1.0f : 0.0f)) return false;
        }
    }
    return m[3][3] == 1.0f;
}

// Whether a piece stands at the very place (the same bits) its box was placed for. Read for
// every piece every frame: three words compared as a whole, which the compiler does in two
// loads and compares.
bool SamePlace(const Vec3& a, const Vec3& b) {
    return std::memcmp(&a, &b, sizeof(Vec3)) == 0;
}

}  // namespace

void CameraClearance::Start() {
    const GameController* gc = GameController::_instance.get();
    if (!gc) return;
    target_ = gc->myPlayer;
    level_ = gc->myLevel;
    if (level_) Collect(level_);
}

void CameraClearance::Collect(engine::GameObject* level) {
    // A level's pieces share a few meshes (every coin, every block of a size): each mesh's own
    // bounds are worked out once.
    std::unordered_map<const engine::Mesh*, std::pair<Vec3, Vec3>> ownBounds;
    auto own = [&ownBounds](const engine::Mesh& mesh) -> const std::pair<Vec3, Vec3>& {
        auto it = ownBounds.find(&mesh);
        if (it != ownBounds.end()) return it->second;
        Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
        for (const Vec3& v : mesh.positions) {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
        return ownBounds.emplace(&mesh, std::make_pair(lo, hi)).first->second;
    };
    for (const auto& owned : level->children()) {
        engine::GameObject* child = owned.get();
        Look look;
        Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
        const Vec3 origin = child->transform.position();
        for (engine::MeshRenderer* r : child->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            if (!r->mesh) continue;
            const engine::Mat4 m = r->gameObject()->transform.WorldMatrix();
            if (OnlyMoves(m) && !r->mesh->positions.empty()) {
                // Adding the same number to each keeps their order, so the least and the most
                // moved vertex are the moved least and most.
                const auto& [meshLo, meshHi] = own(*r->mesh);
                const Vec3 to(m[3]);
                lo = glm::min(lo, (meshLo + to) - origin);
                hi = glm::max(hi, (meshHi + to) - origin);
                look.renderers.push_back(r);
                look.alpha.push_back(r->material.color.a);
                continue;
            }
            for (const Vec3& v : r->mesh->positions) {
                const Vec3 w = Vec3(m * engine::Vec4(v, 1)) - origin;
                lo = glm::min(lo, w);
                hi = glm::max(hi, w);
            }
            look.renderers.push_back(r);
            look.alpha.push_back(r->material.color.a);
        }
        if (look.renderers.empty() || hi.z - lo.z > kLongestPiece) continue;
        look.min = lo;
        look.max = hi;
        looks_.push_back(std::move(look));
        pieces_.push_back({.root = child});
    }
    moved_.assign(pieces_.size(), false);
}

bool CameraClearance::SameWorld() const {
    if (!looked_ || nearDistance != lookedNear_) return false;
    if (engine::World::Current().structureVersion() != lookedAtVersion_) return false;
    return !level_ || level_->transform.worldStamp() == lookedUnder_;
}

bool CameraClearance::Covered(const Vec3& eye, const Vec3& car) const {
    if (framesSinceLook_ >= kFramesPerLook || !SameWorld()) return false;
    const float from = lookedFrom_.z - kDrift, to = lookedFrom_.z + kDrift;
    return eye.z >= from && eye.z <= to && car.z >= from && car.z <= to + kCarAhead;
}

void CameraClearance::LateUpdate() {
    if (!camera || !target_) return;
    const Vec3 eye = camera->transform.position();
    const Vec3 car = target_->transform.position() + Vec3(0, 0.6f, 0);
    const float step = engine::Time::unscaledDeltaTime() / std::max(fadeSeconds, 1e-3f);
    // The pieces are the level's children: its matrix is found once a frame, and a piece's
    // box is placed again only when the piece or the level has moved (its place is then what
    // Transform::position() gives).
    const engine::GameObject* parent = nullptr;
    engine::Mat4 parentWorld(1.0f);
    std::uint64_t parentStamp = 0;
    const float behind = eye.z - 1;
    auto clear = [&](std::size_t i) {
        Piece& p = pieces_[i];
        const engine::GameObject* root = p.root;
        if (!root->activeInHierarchy()) return;
        const engine::GameObject* up = root->parent();
        if (up != parent) {
            parent = up;
            parentStamp = 0;
            if (up) {
                const engine::Transform::WorldPlace place = up->transform.worldPlace();
                parentWorld = place.matrix;
                parentStamp = place.stamp;
            }
        }
        const Vec3& local = root->transform.localPosition;
        if (p.placedUnder != parentStamp || !SamePlace(p.placedAt, local)) {
            if (p.placedUnder != kNeverPlaced) moved_[i] = true;
            const Vec3 at = up ? Vec3(parentWorld * engine::Vec4(local, 1.0f)) : local;
            p.lo = at + looks_[i].min;
            p.hi = at + looks_[i].max;
            p.placedAt = local;
            p.placedUnder = parentStamp;
        }
        const Vec3& lo = p.lo;
        const Vec3& hi = p.hi;
        // Most pieces are shown and stand well ahead of the camera or behind it, and not on
        // the stretch up to the vehicle: the tests below leave them as they are.
        if (p.shown == 1 && (lo.z - eye.z >= nearDistance || eye.z - hi.z >= nearDistance) &&
            !(lo.z < car.z && hi.z > behind))
            return;
        // Wholly behind the camera it is out of the picture anyway; ahead of the vehicle it is
        // what the player steers by.
        if (hi.z < behind && p.shown <= 0) return;
        // Between the camera and the vehicle everything is near and large in the picture:
        // only what stands well off to the side of the sight line may stay.
        // (A box that begins farther ahead or ends farther behind than that is at least that
        // far along the track alone, and so no nearer: skip the square root.)
        bool inTheWay = !(lo.z - eye.z >= nearDistance) && !(eye.z - hi.z >= nearDistance) &&
                        DistanceToBox(eye, lo, hi) < nearDistance;
        if (!inTheWay && lo.z < car.z && hi.z > behind) {
            const float left = std::min(eye.x, car.x) - margin,
                        right = std::max(eye.x, car.x) + margin;
            inTheWay = hi.x > left && lo.x < right;
        }
        const float want = inTheWay ? 0.0f : 1.0f;
        if (p.shown == want) return;
        p.shown = want > p.shown ? std::min(want, p.shown + step) : std::max(want, p.shown - step);
        Apply(looks_[i], p.shown);
    };
    ++frame_;
    ++framesSinceLook_;
    const bool steady = looked_ && std::abs(eye.z - lastEye_.z) <= kEyeStep;
    lastEye_ = eye;
    if (steady && Covered(eye, car)) {
        for (std::size_t i : near_) clear(i);
        return;
    }
    // A look. Until the next, the camera and the vehicle stay within kDrift of where the
    // camera is now, so only what lies within reach of that stretch can come near them; a
    // piece seen moving, or that the level may move, is looked at every frame. A still piece
    // would have to move more than kUnseenMove in the meantime to come near unseen.
    const bool bounded = std::isfinite(eye.z) && std::isfinite(car.z) &&
                         std::isfinite(nearDistance) && nearDistance >= 0;
    const float reach = std::max(nearDistance, 1.0f) + 2;
    const float back = eye.z - kDrift - reach - kUnseenMove;
    const float ahead = eye.z + kDrift + kCarAhead + reach + kUnseenMove;
    // The far pieces need not be seen while the camera has only gone on and the vehicle is
    // where it is after it: those whose turn has come, and the near ones, are.
    std::vector<std::size_t>& seen = seen_;
    seen.clear();
    const bool onlyDue = steady && bounded && SameWorld() && car.z - eye.z >= -kDrift &&
                         car.z - eye.z <= kDrift + kCarAhead;
    if (onlyDue) {
        seen.assign(near_.begin(), near_.end());
        for (std::uint64_t f = lookedAtFrame_ + 1; f <= frame_; ++f) {
            due_.TakeDue(f, [&seen](std::uint32_t i) {
                seen.push_back(i);
                return true;
            });
        }
        std::sort(seen.begin(), seen.end());
    } else {
        due_.Reset(pieces_.size());
        for (std::size_t i = 0; i < pieces_.size(); ++i) seen.push_back(i);
    }
    near_.clear();
    const float closing = kEyeStep + kUnseenMove / kFramesPerLook;
    for (std::size_t i : seen) {
        clear(i);
        const Piece& p = pieces_[i];
        const bool still = bounded && p.root->activeInHierarchy() && !moved_[i];
        const bool far = p.hi.z < back || p.lo.z > ahead;
        const bool passed = p.hi.z < back;
        if (!(still && ((p.shown == 1 && far) || (p.shown <= 0 && passed)))) {
            near_.push_back(i);
            continue;
        }
        // Left out of the looks for as many frames as the camera and it need to close the
        // gap, one unit short.
        const float gap = p.shown == 1 ? std::max(back - p.hi.z, p.lo.z - ahead) : back - p.hi.z;
        const float frames = (gap - 1) / closing;
        std::uint64_t wait = 1;
        if (frames >= 1)
            wait = frames >= kPlanFrames - 2 ? kPlanFrames - 1
                                             : static_cast<std::uint64_t>(frames) + 1;
        due_.Put(static_cast<std::uint32_t>(i), frame_ + wait);
    }
    looked_ = true;
    framesSinceLook_ = 0;
    lookedAtFrame_ = frame_;
    lookedFrom_ = eye;
    lookedNear_ = nearDistance;
    lookedAtVersion_ = engine::World::Current().structureVersion();
    lookedUnder_ = level_ ? level_->transform.worldStamp() : 0;
}

void CameraClearance::Apply(const Look& look, float shown) {
    for (std::size_t i = 0; i < look.renderers.size(); ++i) {
        engine::MeshRenderer* r = look.renderers[i];
        r->material.color.a = look.alpha[i] * shown;
        r->SetEnabled(shown > 0);
    }
}

}  // namespace game
