/*
 * Plays sounds by slot number from the table belonging to the active scene. The static Play finds
 * that scene's manager and passes the number on; slot 0 then goes to the persistent music voice
 * and the others to SoundManager. An index outside the table or an empty slot is silently ignored.
 */
#include "frontend/AudioClipManager.h"

#include "frontend/BGSoundManager.h"
#include "frontend/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace game {

AudioClipManager* AudioClipManager::Instance() {
    // A cached manager counts only while its scene is the active one; otherwise a scene change
    // would leave the old table in use.
    if (_instance && _instance->gameObject()->scene() == engine::World::Current().activeScene()) {
        return _instance.get();
    }
    _instance = nullptr;
    for (engine::Component* c : engine::World::Current().components()) {
        auto* m = dynamic_cast<AudioClipManager*>(c);
        if (m && m->IsAlive() &&
            m->gameObject()->scene() == engine::World::Current().activeScene()) {
            _instance = m;
            break;
        }
    }
    return _instance.get();
}

void AudioClipManager::Awake() {
    _instance = this;
}

void AudioClipManager::Play(int soundIndex) {
    if (AudioClipManager* m = Instance()) m->PlaySlot(soundIndex);
}

void AudioClipManager::PlaySlot(int i) {
    if (!canPlay(i)) return;
    if (i == SoundSlot::kMusic) {
        BGSoundManager::Instance()->PlayAudioClip(Sounds[SoundSlot::kMusic]);
    } else {
        SoundManager::Instance()->PlayAudioClip(Sounds[i], 1, i);
    }
}

engine::Routine AudioClipManager::PlaywithDelay(int soundIndex) {
    co_await engine::NextFrame{};
    // The slot is checked after the wait, since the table could change during that frame.
    if (canPlay(soundIndex))
        SoundManager::Instance()->PlayAudioClip(Sounds[soundIndex], 0.5f, soundIndex);
}

engine::Routine AudioClipManager::BGvolumeChanger(float waitTime) {
    co_await engine::WaitForSeconds{waitTime};
    BGSoundManager::Instance()->SetVolume(100);
}

bool AudioClipManager::canPlay(int index) const {
    // The bounds tests must precede the element access, as indexing outside a vector is undefined.
    return index >= 0 && index < static_cast<int>(Sounds.size()) && Sounds[index] != nullptr;
}

}  // namespace game
