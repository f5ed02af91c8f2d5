#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/audio/AudioClip.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace game {

// The vehicle's engine under the wind of its speed: one loop played faster (so higher) and
// louder as the speed seen on screen rises, the slow-motion zone included. Silent before the
// vehicle is released, on the pause page (and whatever else stops game time), after a crash,
// and on the result pages; it fades in and out over a moment of real time, and is paused
// while silent.
class EngineSound : public engine::Component {
  public:
    engine::ClipRef clip;
    float topSpeed = 45;  // the vehicle's cap: the highest pitch and volume
    float restPitch = 0.6f;
    float topPitch = 1.7f;
    float restVolume = 0.2f;
    float topVolume = 0.65f;
    float fadeSeconds = 0.15f;

    static inline engine::Ref<EngineSound> _instance;

    void Awake() override;
    void Start() override;
    void Update() override;

    // For reports: whether it is heard, and at what volume and playback speed.
    bool playing() const;
    float volume() const;
    float pitch() const;
    float speed() const { return speed_; }

  private:
    bool Wanted() const;

    engine::AudioSource* source_ = nullptr;
    float fade_ = 0;   // 0 silent, 1 full
    float speed_ = 0;  // as seen on screen, game units per real second
};

}  // namespace game
