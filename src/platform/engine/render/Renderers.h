#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/render/Mesh.h"

namespace engine {

// Draws a mesh at its object's place.
class MeshRenderer : public Component {
  public:
    MeshRenderer() : Component(Passive{}) {}
    MeshRef mesh;
    Material material;
};

class Camera : public Component {
  public:
    Camera() : Component(Passive{}) {}
    float depth = 0;  // the enabled camera with the highest depth draws
    float fieldOfView = 60;
    float nearClip = 0.3f;
    float farClip = 400;
    Color background{0, 0, 0, 1};
};

class Light : public Component {
  public:
    Light() : Component(Passive{}) {}
    enum class Type { Directional, Point };
    Type type = Type::Point;
    Color color{1, 1, 1, 1};
    float intensity = 1;
    float range = 10;
};

// Billboard particles emitted around the object.
class ParticleSystem : public Component {
  public:
    ParticleSystem() : Component(Passive{}) {}
    Color startColor{1, 1, 1, 1};
    float emissionRate = 10;  // per second
    float startSize = 0.3f;
    float startLifetime = 1;
    float startSpeed = 2;
    bool playing = true;
    void Play() { playing = true; }
    void Stop() { playing = false; }
};

}  // namespace engine
