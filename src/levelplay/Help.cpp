#include "levelplay/Help.h"

#include "levelplay/PlayerManager.h"
#include "levelplay/TouchControll.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Graphic.h"

namespace game {

using engine::Tweens;

void Help::Awake() {
    _instance = this;
    if (hand) {
        const engine::Vec3 s = hand->transform.localScale;
        Tweens::Scale(hand, engine::Vec3(0.8f, 0.8f, s.z), 0.5f).setLoopPingPong();
    }
}

void Help::SetDriverPaused(bool paused) {
    if (PlayerManager::_instance && PlayerManager::_instance->charAnim) {
        PlayerManager::_instance->charAnim->speed = paused ? 0.0f : 1.0f;
    }
}

void Help::CheckRightTouchHelp() {
    if (!isFirstHelp) return;
    SetDriverPaused(false);
    isRightHelp = true;
    isShowingHelp = false;
    HideHelp();
    Invoke(&Help::ShowLeftHelp, 2.5f);
}

void Help::ShowLeftHelp() {
    // A left hint due after the left step was already done (a left press before it was asked
    // for) or after the sequence has ended would hold the vehicle with nothing to release it.
    if (!isFirstHelp || isLeftHelp) return;
    isShowingHelp = true;
    if (hand) {
        hand->SetActive(true);
        hand->transform.localPosition.x = -177;
    }
    if (helpText) {
        helpText->gameObject()->transform.localPosition.x = -177;
        helpText->text = "<-- Turn Left";
    }
    SetDriverPaused(true);
}

void Help::CheckLeftTouchHelp() {
    if (!isFirstHelp) return;
    SetDriverPaused(false);
    isLeftHelp = true;
    isShowingHelp = false;
    HideHelp();
    Invoke(&Help::ObstacleHelp, 1);
}

void Help::ObstacleHelp() {
    if (hand) hand->SetActive(false);
    if (helpText) helpText->gameObject()->transform.localPosition.x = 0;
    isFirstHelp = false;
    // The sequence is over: whatever was asked last, the vehicle is never left held.
    isShowingHelp = false;
    SetDriverPaused(false);
    if (TouchControll* touch = TouchControll::_instance.get()) {
        if (touch->leftTouchBtn) touch->leftTouchBtn->SetActive(true);
        if (touch->rightTouchBtn) touch->rightTouchBtn->SetActive(true);
    }
    if (helpText) helpText->text = "Avoid obstacles,Reach Finish.";
    Invoke(&Help::EndTutorial, 1.5f);
}

void Help::EndTutorial() {
    gameObject()->SetActive(false);
}

void Help::ResetFlags() {
    isShowingHelp = false;
    isFirstHelp = false;
    isRightHelp = false;
    isLeftHelp = false;
}

void Help::HideHelp() {
    if (hand) hand->SetActive(false);
    if (helpText) helpText->text = " ";
}

}  // namespace game
