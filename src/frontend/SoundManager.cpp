/*
 * Plays sound effects on a pool of reusable voices. PlayAudioClip takes the first idle voice or
 * builds one, then runs its PlayClip routine, which holds the voice for the length of the clip.
 * Volume and mute reach the voices through static listener maps that they join when enabled and
 * leave when disabled or destroyed.
 */
#include "frontend/SoundManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace game {

using engine::GameObject;

SoundManager* SoundManager::Instance() {
    if (_instance) return _instance.get();
    for (engine::Component* c : engine::World::Current().components()) {
        // An inactive manager is passed over; if no active one is found, a new one is created
        // below.
        if (auto* s = dynamic_cast<SoundManager*>(c); s && s->gameObject()->activeInHierarchy()) {
            _instance = s;
            return s;
        }
    }
    GameObject* g = GameObject::Create("SoundManager");
    _instance = g->AddComponent<SoundManager>();
    return _instance.get();
}

void SoundManager::Awake() {
    _instance = this;
    engine::World::Current().DontDestroyOnLoad(gameObject());
}

void SoundManager::OnSceneLoaded() {
    // Stops the sources only: isPlayingClip stays set until PlayClip's wait ends, so a silenced
    // voice is not reused before then.
    for (PlaySound* v : voices) v->StopPlaying();
}

void SoundManager::PlayAudioClip(const engine::ClipRef& clip, float volume, int slot) {
    if (!clip) return;
    PlaySound* voice = nullptr;
    for (PlaySound* v : voices) {
        if (!v->isPlayingClip) {
            voice = v;
            break;
        }
    }
    if (!voice) {
        GameObject* g =
            voiceTemplate ? voiceTemplate(gameObject()) : GameObject::Create("Voice", gameObject());
        g->name = "SoundVoice" + std::to_string(voices.size() + 1);
        auto* source = g->GetComponent<engine::AudioSource>();
        if (!source) source = g->AddComponent<engine::AudioSource>();
        voice = g->AddComponent<PlaySound>();
        // A new voice has missed earlier mute broadcasts, so it takes the current state here.
        source->SetMute(isMute);
        source->SetVolume(1);
        voices.push_back(voice);
    }
    StartCoroutine(voice->PlayClip(clip, volume, slot));
}

void SoundManager::PlayAudioClip(int clipNo) {
    if (clipNo >= 0 && clipNo < static_cast<int>(Clips.size())) PlayAudioClip(Clips[clipNo], 1);
}

void SoundManager::SetVolume(float percent) {
    // Loops over a copy, so a handler that adds or removes a listener cannot invalidate the
    // iteration.
    const auto listeners = SetVolumeEvent;
    for (const auto& [id, f] : listeners) f(percent * 0.01f);
}

void SoundManager::SetIsMute(bool mute) {
    isMute = mute;
    const auto listeners = MuteEvent;
    for (const auto& [id, f] : listeners) f(mute);
}

void PlaySound::Awake() {
    source_ = GetComponent<engine::AudioSource>();
}

void PlaySound::OnEnable() {
    Unsubscribe();
    subscription_ = nextSubscription_++;
    // The handlers hold a bare `this`, so both entries must be erased before the voice is gone.
    SoundManager::SetVolumeEvent[subscription_] = [this](float v) { HandleSetVolumeEvent(v); };
    SoundManager::MuteEvent[subscription_] = [this](bool m) { HandleMuteEvent(m); };
}

void PlaySound::OnDisable() {
    Unsubscribe();
}
void PlaySound::OnDestroy() {
    Unsubscribe();
}

void PlaySound::Unsubscribe() {
    // Makes repeated calls harmless, such as OnDisable followed by OnDestroy.
    if (!subscription_) return;
    SoundManager::SetVolumeEvent.erase(subscription_);
    SoundManager::MuteEvent.erase(subscription_);
    subscription_ = 0;
}

// Takes the clip by value: the routine outlives the call that starts it, and a reference could
// dangle across the wait.
engine::Routine PlaySound::PlayClip(engine::ClipRef clip, float volume, int slot) {
    isPlayingClip = true;
    source_->SetVolume(volume);
    source_->PlayOneShot(clip, 1, slot);
    co_await engine::WaitForSeconds{clip->length};
    isPlayingClip = false;
}

void PlaySound::StopPlaying() {
    source_->Stop();
}

void PlaySound::HandleMuteEvent(bool isMute) {
    source_->SetMute(isMute);
}
void PlaySound::HandleSetVolumeEvent(float percent) {
    source_->SetVolume(percent);
}

}  // namespace game
