#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/audio/AudioClip.h"

namespace engine {

// A sound source on an object: one main voice for its clip, plus fire-and-forget one-shots.
// Volume, mute and Stop reach the one-shots still sounding too. Sound runs on real time, as
// players expect; pausing the game does not hold it.
class AudioSource : public Component {
  public:
    AudioSource() : Component(Passive{}) {}
    ClipRef clip;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    void SetVolume(float v);
    bool mute() const { return mute_; }
    void SetMute(bool m);
    // The main voice's playback speed (and so its pitch), kept across plays.
    float pitch() const { return pitch_; }
    void SetPitch(float p);

    void Play(int slot = -1);
    void PlayOneShot(const ClipRef& clip, float volumeScale = 1, int slot = -1);
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;

    void Awake() override;
    void OnDestroy() override;

  private:
    float Effective(float v) const { return mute_ ? 0 : v; }
    void ApplyVolume();
    void DropEndedOneShots();

    float volume_ = 1;
    bool mute_ = false;
    float pitch_ = 1;
    std::uint64_t voice_ = 0;
    double startedAt_ = 0;
    double pausedAt_ = -1;
    ClipRef playingClip_;
    bool playingLoop_ = false;
    bool playing_ = false;
    struct OneShot {
        std::uint64_t voice;
        double endsAt;
        float volumeScale;
    };
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
