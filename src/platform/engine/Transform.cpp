#include "platform/engine/Transform.h"

#include <array>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/GameObject.h"

namespace engine {

namespace {

// Every cache that is made again takes the next stamp, so no two ever share one.
std::uint64_t gLastStamp = 0;
// The open Steady window, 0 when none is; every window takes a number of its own.
std::uint64_t gSteady = 0;
std::uint64_t gLastSteady = 0;

// The last few inverted world matrices, by stamp: a vehicle placed in world space every frame
// under a parent that stays put inverts the same matrix again and again.
struct Inverted {
    std::uint64_t stamp = 0;  // no cache has this one
    Mat4 matrix{1.0f};
};
std::array<Inverted, 2> gInverted;
std::size_t gNextInverted = 0;

}  // namespace

const Mat4& Transform::InverseWorld(const Cache& c) {
    for (const Inverted& i : gInverted) {
        if (i.stamp == c.stamp) return i.matrix;
    }
    Inverted& i = gInverted[gNextInverted];
    gNextInverted = (gNextInverted + 1) % gInverted.size();
    i = {c.stamp, glm::inverse(c.world)};
    return i.matrix;
}

Transform::Steady::Steady() : outer_(gSteady) {
    if (!gSteady) gSteady = ++gLastSteady;
}

Transform::Steady::~Steady() {
    gSteady = outer_;
}

const Transform::Cache& Transform::Current() const {
    Cache& c = cache_;
    if (gSteady != 0 && c.steadyChecked == gSteady) return c;
    Check();
    c.steadyChecked = gSteady;
    return c;
}

void Transform::Check() const {
    Settle();
    const Transform* p = parent();
    const Cache* up = p ? &p->Current() : nullptr;
    Cache& c = cache_;
    const bool turnSame =
        c.valid && SameBits(c.rotation, localRotation) && SameBits(c.scale, localScale);
    const bool placeSame = SameBits(c.position, localPosition);
    const bool upSame = p == c.parent && (!up || up->stamp == c.parentStamp);
    if (turnSame && placeSame && upSame) return;
    if (turnSame && upSame) {
        // Only moved, as a bobbing coin or a sliding vehicle does: the matrices keep their
        // turn and scale, and only their translation is worked out again.
        c.position = localPosition;
        c.local[3] = Vec4(localPosition, 1.0f);
        c.world[3] = up ? up->world * c.local[3] : c.local[3];
        c.stamp = ++gLastStamp;
        return;
    }
    if (!(turnSame && placeSame)) {
        c.position = localPosition;
        c.rotation = localRotation;
        c.scale = localScale;
        Mat4 m = glm::translate(Mat4(1.0f), localPosition);
        m *= glm::mat4_cast(localRotation);
        c.local = glm::scale(m, localScale);
    }
    c.world = up ? up->world * c.local : c.local;
    c.worldRotation = up ? up->worldRotation * localRotation : localRotation;
    c.worldScale = up ? up->worldScale * localScale : localScale;
    c.parent = p;
    c.parentStamp = up ? up->stamp : 0;
    c.stamp = ++gLastStamp;
    c.valid = true;
}

Mat4 Transform::LocalMatrix() const {
    return Current().local;
}

Mat4 Transform::WorldMatrix() const {
    return Current().world;
}

std::uint64_t Transform::worldStamp() const {
    return Current().stamp;
}

Transform::WorldPlace Transform::worldPlace() const {
    const Cache& c = Current();
    return {c.world, c.worldScale, c.stamp};
}

Vec3 Transform::position() const {
    Settle();
    const Transform* p = parent();
    return p ? Vec3(p->Current().world * Vec4(localPosition, 1.0f)) : localPosition;
}

void Transform::SetPosition(const Vec3& world) {
    const Transform* p = parent();
    localPosition = p ? Vec3(InverseWorld(p->Current()) * Vec4(world, 1.0f)) : world;
}

Quat Transform::rotation() const {
    return Current().worldRotation;
}

void Transform::SetRotation(const Quat& world) {
    const Transform* p = parent();
    localRotation = p ? glm::inverse(p->Current().worldRotation) * world : world;
}

Vec3 Transform::lossyScale() const {
    return Current().worldScale;
}

// These read the parent's world values two or three times before they write once: in a
// Steady window the chain above is checked the first time only.

void Transform::Translate(const Vec3& delta, Space space) {
    const Steady steady;
    SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(const Vec3& degrees, Space space) {
    const Quat turn = EulerDegrees(degrees);
    if (space == Space::Self) {
        localRotation = localRotation * turn;
    } else {
        const Steady steady;
        SetRotation(turn * rotation());
    }
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
    const Steady steady;
    const Vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(Current().world * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(InverseWorld(Current()) * Vec4(world, 1.0f));
}

}  // namespace engine
