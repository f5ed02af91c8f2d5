#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/audio/AudioSource.h"

namespace game {

// The process-wide music voice: one looping source that survives scene loads.
class BGSoundManager : public engine::Component {
  public:
    static inline engine::Ref<BGSoundManager> _instance;
    static BGSoundManager* Instance();

    void Awake() override;

    void PlayAudioClip(const engine::ClipRef& audioClip);
    void StopPlaying();
    void SetVolume(float percent);
    bool IsMute() const;
    void SetIsMute(bool mute);
    void PauseSound();
    void ResumeSound();

  private:
    engine::AudioSource* source_ = nullptr;
};

// One looping clip with pause and resume, living with its scene.
class LoopSoundManager : public engine::Component {
  public:
    static inline engine::Ref<LoopSoundManager> _instance;
    static LoopSoundManager* Instance();

    bool isPauseCalled = false;

    void Awake() override;

    void Playclip(const engine::ClipRef& clip);
    void Pause();
    void Resume();
    void Stop();
    void SetVolume(float percent);
    bool IsMute() const;
    void SetIsMute(bool mute);

  private:
    engine::AudioSource* source_ = nullptr;
};

}  // namespace game
