#pragma once

#include <cstdint>
#include <string_view>

#include "platform/engine/Math.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

// Position, rotation and scale of one object, relative to its parent. The matrices and world
// values are cached: the local values are public fields that anything may write, so a cache is
// checked against the values it was made from, and against the stamp of the parent's.
class Transform {
    // Ahead of the local values: a check of the cache reads these, the local values and the
    // start of the cache, and nothing else.
    Transform* parent_ = nullptr;  // the parent object's, kept by the object
    GameObject* owner_;

  public:
    // Something that leaves this transform's local values behind and writes them when they are
    // read: a tween or a spin of an object nothing looks at need not move it every frame. While
    // one is set, the transform's own reads (its matrices and world values) bring the values up
    // to date first; code that reads the public fields itself calls Settle() before.
    class Writer {
      public:
        // Writes the value due now into `t`, the one at `slot` of this writer's.
        virtual void Bring(Transform& t, std::uint32_t slot) = 0;

      protected:
        ~Writer() = default;
    };

    explicit Transform(GameObject* owner) : owner_(owner) {}

    Vec3 localPosition{0.0f};
    Quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale{1.0f};

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }

    Writer* writer() const { return writer_; }
    std::uint32_t writerSlot() const { return writerSlot_; }
    void SetWriter(Writer* w, std::uint32_t slot = 0) {
        writer_ = w;
        writerSlot_ = slot;
    }
    // Brings the local values up to date where a writer has left them behind.
    void Settle() const {
        if (writer_) writer_->Bring(const_cast<Transform&>(*this), writerSlot_);
    }

    Mat4 LocalMatrix() const;
    Mat4 WorldMatrix() const;
    // A number that changes whenever the world matrix may have, and is never 0: what is
    // derived from the world matrix can be kept as long as this stays the same.
    std::uint64_t worldStamp() const;
    // The world matrix, scale and stamp together, from one walk up the parents; the
    // references hold until the transform or a parent changes.
    struct WorldPlace {
        const Mat4& matrix;
        const Vec3& scale;
        std::uint64_t stamp;
    };
    WorldPlace worldPlace() const;

    Vec3 position() const;
    void SetPosition(const Vec3& world);
    Quat rotation() const;
    void SetRotation(const Quat& world);
    Vec3 eulerAngles() const { return ToEulerDegrees(rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerDegrees(degrees)); }
    Vec3 localEulerAngles() const {
        Settle();
        return ToEulerDegrees(localRotation);
    }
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

    // Open while nothing may write a transform (the physics looking at where its colliders
    // are): a cache checked once in it is taken as it is, so that the many children of one
    // parent do not each check the whole chain above them again.
    class Steady {
      public:
        Steady();
        ~Steady();
        Steady(const Steady&) = delete;
        Steady& operator=(const Steady&) = delete;

      private:
        std::uint64_t outer_;
    };

  private:
    // Made again when the local values or the parent's world matrix differ from when it was made.
    // What the check reads comes first, next to the local values, so that a check of a cache
    // that holds touches as little memory as it can.
    struct Cache {
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 scale{1.0f};
        const Transform* parent = nullptr;
        std::uint64_t parentStamp = 0;
        // Changes, to a value no other cache has had, whenever the world matrix is made again,
        // so that a child can tell its parent's from an earlier or another parent's.
        std::uint64_t stamp = 0;
        bool valid = false;
        std::uint64_t steadyChecked = 0;  // the Steady window it was last checked in
        Mat4 local{1.0f};
        Mat4 world{1.0f};
        Quat worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 worldScale{1.0f};
    };

    // Brings the cache up to date along the chain of parents and returns it.
    const Cache& Current() const;
    void Check() const;
    // The inverse of the cache's world matrix.
    static const Mat4& InverseWorld(const Cache& c);

    friend class GameObject;
    Writer* writer_ = nullptr;
    std::uint32_t writerSlot_ = 0;
    mutable Cache cache_;
};

}  // namespace engine
