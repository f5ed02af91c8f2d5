/*
 * Declares the voice pool and its voices, which are linked in two ways. The manager calls a voice
 * directly to play or stop, while mute and volume go out through static maps, where an enabled
 * voice keeps one handler in each under its subscription number.
 */
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/audio/AudioSource.h"

namespace game {

class PlaySound;

// The process-wide pool of effect voices; it grows only when every voice is busy.
class SoundManager : public engine::Component {
  public:
    static inline engine::Ref<SoundManager> _instance;
    static SoundManager* Instance();

    // Broadcasts to every enabled voice.
    static inline std::map<int, std::function<void(float)>> SetVolumeEvent;
    static inline std::map<int, std::function<void(bool)>> MuteEvent;

    std::vector<engine::ClipRef> Clips;
    // Optional builder for a new voice's object; an AudioSource it brings is used, otherwise one
    // is added.
    std::function<engine::GameObject*(engine::GameObject* parent)> voiceTemplate;
    std::vector<PlaySound*> voices;
    bool isMute = false;

    void Awake() override;
    void OnSceneLoaded() override;

    void PlayAudioClip(const engine::ClipRef& clip, float volume, int slot = -1);
    void PlayAudioClip(int clipNo);
    void SetVolume(float percent);
    bool IsMute() const { return isMute; }
    void SetIsMute(bool mute);
};

// One effect voice.
class PlaySound : public engine::Component {
  public:
    // True while PlayClip holds the voice, which keeps the pool from picking it.
    bool isPlayingClip = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    engine::Routine PlayClip(engine::ClipRef clip, float volume, int slot);
    void StopPlaying();
    void HandleMuteEvent(bool isMute);
    void HandleSetVolumeEvent(float percent);

  private:
    void Unsubscribe();
    engine::AudioSource* source_ = nullptr;
    // 0 means not subscribed, which is why numbering starts at 1.
    int subscription_ = 0;
    // Shared by all voices, so no two use the same map key.
    static inline int nextSubscription_ = 1;
};

}  // namespace game
