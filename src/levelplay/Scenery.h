#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

namespace engine {
class Image;
class Light;
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

namespace game {

// One flickering part of a fire: which of its quantities climb and how.
struct ParticleHelper {
    engine::ParticleSystem* part = nullptr;
    engine::Light* light = nullptr;
    bool varyAlpha = false, varyEmission = false, varyIntensity = false, varyRange = false;
    float minAlpha = 0, maxAlpha = 1, alphaIncreaseRate = 0, alphaDecreaseRate = 0,
          alphaVariation = 0;
    float minEmission = 0, maxEmission = 0, emissionIncreaseRate = 0, emissionDecreaseRate = 0,
          emissionVariation = 0;
    float minIntensity = 0, maxIntensity = 0, intensityIncreaseRate = 0, intensityDecreaseRate = 0,
          intensityVariation = 0;
    float minRange = 0, maxRange = 0, rangeIncreaseRate = 0, rangeDecreaseRate = 0,
          rangeVariation = 0;
};

// Fires climb to their full glow and stay there.
class Fire : public engine::Component {
  public:
    std::vector<ParticleHelper> particles;
    void Update() override;

  private:
    // Every quantity rests at its maximum: nothing else sets them, so they stay there.
    bool settled_ = false;
};

// A fire's crackle follows its flame.
class FireAudio : public engine::Component {
  public:
    void Update() override;
};

// Turns its object about one of its own axes, by the same turn in every Update pass it is
// enabled in, as if turned each frame: the turns are made when the object is read (drawn, or
// looked at by anything through its transform), so a part that nothing looks at costs nothing.
// The part is its own: nothing else turns it, switches it on or off, or reads it while other
// components update, and its speed and axis are set before it is first enabled.
class RotateObject : public engine::Component, public engine::Transform::Writer {
  public:
    enum class Axis { X = 0, Y = 1, Z = 2 };
    float rotateSpeed = 90;
    Axis rotateaxis = Axis::Y;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Bring(engine::Transform& t, std::uint32_t slot) override;

  private:
    // Makes the turns of the passes since the last it was brought up to.
    void CatchUp();
    bool turning_ = false;
    std::uint64_t through_ = 0;  // the last Update pass whose turn has been made
    // A frame's turn, as long as the speed and the frame's length stay what they were.
    engine::Vec3 step_{0.0f};
    engine::Quat turn_{1.0f, 0.0f, 0.0f, 0.0f};
};

// Scrolls a renderer's texture along one axis.
class MaterialOffset : public engine::Component {
  public:
    float scrollSpeed = 0.5f;
    engine::MeshRenderer* rampRenderer = nullptr;
    void Start() override;
    void Update() override;
};

// A light or camera that hovers over the vehicle, facing its target.
class LookAt : public engine::Component {
  public:
    engine::GameObject* target = nullptr;
    void LateUpdate() override;
};

class PlaneController : public engine::Component {
  public:
    float speed = 50;
    void Update() override;
};

// A gauge that fills up in about 2.9 s and then hides.
class ParkingFiller : public engine::Component {
  public:
    engine::Image* filler = nullptr;
    float fillValue = 0;
    void OnEnable() override { fillValue = 0; }
    void Update() override;
};

}  // namespace game
