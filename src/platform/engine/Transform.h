#pragma once

#include <string_view>

#include "platform/engine/Math.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

// Position, rotation and scale of one object, relative to its parent.
class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    Vec3 localPosition{0.0f};
    Quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale{1.0f};

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const;

    Mat4 LocalMatrix() const;
    Mat4 WorldMatrix() const;

    Vec3 position() const;
    void SetPosition(const Vec3& world);
    Quat rotation() const;
    void SetRotation(const Quat& world);
    Vec3 eulerAngles() const { return ToEulerDegrees(rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerDegrees(degrees)); }
    Vec3 localEulerAngles() const { return ToEulerDegrees(localRotation); }
    void SetLocalEulerAngles(const Vec3& degrees) { localRotation = EulerDegrees(degrees); }
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }

    // Moves by `delta` along this object's own axes (Self) or the world axes.
    void Translate(const Vec3& delta, Space space = Space::Self);
    // Turns by Euler degrees about this object's own axes (Self) or the world axes.
    void Rotate(const Vec3& degrees, Space space = Space::Self);
    void LookAt(const Vec3& target, const Vec3& worldUp = kUp);

    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;

private:
    GameObject* owner_;
};

}  // namespace engine
