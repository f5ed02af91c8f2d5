/*
 * Provides two looping voices, one for music that outlives scene changes and one that stays with
 * its scene. Both are reached through Instance, which returns the remembered component, adopts an
 * active one from the world or creates a new object. Awake gives each its AudioSource, and the
 * other methods use that source without checking it, so Awake must have run first.
 */
#include "frontend/BGSoundManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace game {

using engine::GameObject;

namespace {
// Inactive objects are passed over in the search, so a disabled manager does not stop a new one
// from being created.
template <class T>
T* FindOrCreate(engine::Ref<T>& instance, const char* name) {
    if (instance) return instance.get();
    for (engine::Component* c : engine::World::Current().components()) {
        if (auto* t = dynamic_cast<T*>(c); t && t->gameObject()->activeInHierarchy()) {
            instance = t;
            return t;
        }
    }
    instance = GameObject::Create(name)->AddComponent<T>();
    return instance.get();
}
}  // namespace

BGSoundManager* BGSoundManager::Instance() {
    return FindOrCreate(_instance, "BGSoundManager");
}

void BGSoundManager::Awake() {
    _instance = this;
    source_ = GetComponent<engine::AudioSource>();
    // A source already placed on the object is reused with its settings; one is added only if none
    // is found.
    if (!source_) source_ = gameObject()->AddComponent<engine::AudioSource>();
    SetVolume(100);
    engine::World::Current().DontDestroyOnLoad(gameObject());
}

void BGSoundManager::PlayAudioClip(const engine::ClipRef& audioClip) {
    if (source_->isPlaying()) source_->Stop();
    source_->clip = audioClip;
    // Looping is set again with each clip, so the music repeats whatever the source was set to
    // before.
    source_->loop = true;
    source_->Play(0);
}

void BGSoundManager::StopPlaying() {
    if (source_->isPlaying()) source_->Stop();
}

void BGSoundManager::SetVolume(float percent) {
    // Callers give percent and the source takes a fraction: 100 becomes 1.0 and 50 becomes 0.5.
    source_->SetVolume(percent * 0.01f);
}
bool BGSoundManager::IsMute() const {
    return source_->mute();
}
void BGSoundManager::SetIsMute(bool mute) {
    source_->SetMute(mute);
}
void BGSoundManager::PauseSound() {
    source_->Pause();
}
void BGSoundManager::ResumeSound() {
    source_->Play(0);
}

LoopSoundManager* LoopSoundManager::Instance() {
    return FindOrCreate(_instance, "LoopSoundManager");
}

void LoopSoundManager::Awake() {
    _instance = this;
    source_ = GetComponent<engine::AudioSource>();
    if (!source_) source_ = gameObject()->AddComponent<engine::AudioSource>();
    source_->loop = true;
}

void LoopSoundManager::Playclip(const engine::ClipRef& clip) {
    // After Pause, the clip already held is played again and the argument is ignored. Pausing clip
    // A and then asking for B therefore continues with A; Stop or Resume clears the mark, so a
    // later request can switch clips.
    if (isPauseCalled && source_->clip) {
        isPauseCalled = false;
        source_->Play();
        return;
    }
    if (source_->isPlaying()) source_->Stop();
    // An empty clip still silences the current one, because the stop comes before this test.
    if (!clip) return;
    source_->clip = clip;
    source_->Play();
}

void LoopSoundManager::Pause() {
    // The mark is set only when something was playing, so pausing a silent voice does not affect
    // the next Playclip.
    if (!source_->isPlaying()) return;
    isPauseCalled = true;
    source_->Pause();
}

void LoopSoundManager::Resume() {
    isPauseCalled = false;
    if (!source_->isPlaying()) source_->Play();
}

void LoopSoundManager::Stop() {
    isPauseCalled = false;
    if (source_->isPlaying()) source_->Stop();
}

void LoopSoundManager::SetVolume(float percent) {
    source_->SetVolume(percent / 100);
}
bool LoopSoundManager::IsMute() const {
    return source_->mute();
}
void LoopSoundManager::SetIsMute(bool mute) {
    source_->SetMute(mute);
}

}  // namespace game
