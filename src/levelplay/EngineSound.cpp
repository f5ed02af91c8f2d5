/*
 * Turns the vehicle's speed into the pitch and volume of one looping source. Awake creates the
 * source, Start gives it the clip at volume 0, and Update then moves a fade towards what Wanted
 * answers and starts or pauses the loop to match.
 */
#include "levelplay/EngineSound.h"

#include <algorithm>

#include "levelplay/CharacterController.h"
#include "levelplay/GameController.h"
#include "levelplay/Help.h"
#include "levelplay/PlayerManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/audio/AudioSource.h"

namespace game {

using engine::Time;

void EngineSound::Awake() {
    _instance = this;
    source_ = gameObject()->AddComponent<engine::AudioSource>();
    source_->loop = true;
}

void EngineSound::Start() {
    source_->clip = clip;
    source_->SetVolume(0);
}

bool EngineSound::Wanted() const {
    if (!CharacterController::startRunnning || Time::timeScale() <= 0) return false;
    if (PlayerManager::_instance && PlayerManager::_instance->hasCrashed) return false;
    const GameController* gc = GameController::_instance.get();
    if (!gc) return true;
    if (gc->isLevelFail || gc->isPreLevelFail) return false;
    return !(gc->levelCompletePage && gc->levelCompletePage->activeInHierarchy());
}

void EngineSound::Update() {
    const CharacterController* car = CharacterController::_instance.get();
    // Held by a hint the vehicle stands still and the engine idles.
    const bool moving = car && CharacterController::startRunnning && !Help::isShowingHelp;
    // Slow motion lowers the sound too: 45 at a time scale of 0.3 counts as 13.5, a share of 0.3,
    // giving pitch 0.93 by default.
    speed_ = moving ? car->charSpeed * Time::timeScale() : 0;

    // Unscaled time lets the fade finish while game time is stopped; with no fade time, a step of
    // 1 covers the whole range in one frame.
    const float step = fadeSeconds > 0 ? Time::unscaledDeltaTime() / fadeSeconds : 1;
    fade_ = std::clamp(fade_ + (Wanted() ? step : -step), 0.0f, 1.0f);
    if (fade_ <= 0) {
        if (source_->isPlaying()) source_->Pause();
        return;
    }
    const float share = topSpeed > 0 ? std::clamp(speed_ / topSpeed, 0.0f, 1.0f) : 1;
    source_->SetPitch(restPitch + (topPitch - restPitch) * share);
    source_->SetVolume(fade_ * (restVolume + (topVolume - restVolume) * share));
    if (!source_->isPlaying()) source_->Play();
}

bool EngineSound::playing() const {
    return source_ && source_->isPlaying() && source_->volume() > 0;
}

// Pausing leaves the source's last volume set, so a silent engine has to be reported as 0 here.
float EngineSound::volume() const {
    return playing() ? source_->volume() : 0;
}

float EngineSound::pitch() const {
    return source_ ? source_->pitch() : 1;
}

}  // namespace game
