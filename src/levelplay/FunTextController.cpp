/*
 * Runs a chat bubble on a chain of delayed calls. Start hides the bubble and asks for the first
 * show after 15 s; ShowText and HideText then each schedule the other. The chain ends when either
 * returns early: no controller, level 1, or a level already complete or failed. FailText breaks
 * into the chain and leaves the bubble standing.
 */
#include "levelplay/FunTextController.h"

#include "levelplay/GameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Graphic.h"

namespace game {

using engine::Tweens;

void FunTextController::Start() {
    if (!chatBox) return;
    // Saved before the bubble is shrunk to zero, as this is the size that ShowText and FailText
    // grow it back to.
    fullScale_ = chatBox->transform.localScale;
    chatBox->transform.localScale = engine::Vec3(0.0f);
    Invoke(&FunTextController::ShowText, 15);
    funtext = chatBox->GetComponent<FunTexts>();
}

void FunTextController::ShowText() {
    const GameController* gc = GameController::_instance.get();
    if (!gc || gc->currentLevel == 1 || !chatBox) return;
    Tweens::Scale(chatBox, fullScale_, scaletime).setEase(engine::Ease::InBack);
    if (funtext) {
        if (!funtext->msgStr.empty()) {
            funtext->msgIndex = engine::Random::Range(0, static_cast<int>(funtext->msgStr.size()));
            if (funtext->msgTxt) funtext->msgTxt->text = funtext->msgStr[funtext->msgIndex];
        }
        if (!funtext->emojisSprite.empty()) {
            funtext->emojiIndex =
                engine::Random::Range(0, static_cast<int>(funtext->emojisSprite.size()));
            if (funtext->EmojiImg)
                funtext->EmojiImg->sprite = funtext->emojisSprite[funtext->emojiIndex];
        }
    }
    // Counted from the start of the growth: with a scaletime of 0.5 the bubble stands at full size
    // for about 1.5 s.
    Invoke(&FunTextController::HideText, 2);
}

void FunTextController::HideText() {
    if (!chatBox) return;
    Tweens::Scale(chatBox, engine::Vec3(0.0f), scaletime).setEase(engine::Ease::InBack);
    const GameController* gc = GameController::_instance.get();
    if (!gc || gc->isLevelComplete || gc->isLevelFail) return;
    Invoke(&FunTextController::ShowText, static_cast<float>(engine::Random::Range(5, 10)));
}

void FunTextController::FailText() {
    if (!chatBox) return;
    // A HideText already due, or a tween still running, would otherwise shrink the fail message
    // away.
    CancelInvoke();
    engine::World::Current().tweens().Cancel(chatBox);
    chatBox->transform.localScale = engine::Vec3(0.0f);
    Tweens::Scale(chatBox, fullScale_, scaletime).setEase(engine::Ease::InBack);
    if (funtext && funtext->msgTxt) funtext->msgTxt->text = "Oh Noo...";
    if (funtext && funtext->EmojiImg) funtext->EmojiImg->sprite = funtext->failEmoji;
}

}  // namespace game
