/*
 * Plays the finish effects: a door that slides up and comes back down, a popup that grows into its
 * placed pose with a random text and picture, and a group of objects shown for a set time. The
 * resting height and pose are recorded in Start and Awake, before any tween here changes them,
 * because the later moves return to those values.
 */
#include "levelplay/FinishPresentation.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Graphic.h"

namespace game {

using engine::Tweens;
using engine::Vec3;

void FinishPresentation::Start() {
    if (door) doorYPos = door->transform.position().y;
}

void FinishPresentation::OpenDoor() {
    if (!door) return;
    const Vec3 p = door->transform.position();
    // Closing is due after the same 1.5 s as the rise, so the door turns back as it reaches y = 5.
    Tweens::Move(door, Vec3(p.x, 5, p.z), 1.5f);
    Invoke(&FinishPresentation::CloseDoor, 1.5f);
}

void FinishPresentation::CloseDoor() {
    if (!door) return;
    const Vec3 p = door->transform.position();
    Tweens::Move(door, Vec3(p.x, doorYPos, p.z), 1.5f);
}

void VictoryPopup::Awake() {
    placedPosition_ = transform().localPosition;
    placedScale_ = transform().localScale;
}

void VictoryPopup::OnEnable() {
    transform().localPosition.y = 0;
    Tweens::MoveLocal(gameObject(), placedPosition_, 0.8f).setEase(engine::Ease::InQuad);
    transform().localScale = Vec3(0.0f);
    Tweens::Scale(gameObject(), placedScale_, 0.8f).setEase(engine::Ease::InQuad);
    if (msgTxt && !victoryStr.empty()) {
        msgTxt->text = victoryStr[engine::Random::Range(0, static_cast<int>(victoryStr.size()))];
    }
    if (EmojiImg && !victorySprite.empty()) {
        EmojiImg->sprite =
            victorySprite[engine::Random::Range(0, static_cast<int>(victorySprite.size()))];
    }
}

void LCEffect::ShowLevelCompleteEffect() {
    for (engine::GameObject* g : levelCompleteEffect) g->SetActive(true);
    Invoke(&LCEffect::HideLevelCompleteEffect, 10);
}

void LCEffect::HideLevelCompleteEffect() {
    for (engine::GameObject* g : levelCompleteEffect) g->SetActive(false);
}

}  // namespace game
