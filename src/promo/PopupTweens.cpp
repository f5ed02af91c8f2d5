/*
 * Holds the opening and closing motion of the rate and share prompts. ClearBackground must come
 * before PromptTweenIn, whose fade names only its end value; a null panel or background is
 * skipped.
 */
#include "promo/PopupTweens.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Graphic.h"

namespace game {

using engine::Tweens;

void PromptTweenIn(engine::GameObject* panel, const engine::Vec3& setScale,
                   engine::GameObject* background) {
    if (panel)
        Tweens::Scale(panel, setScale, 1)
            .setFrom(engine::Vec3(0.0f))
            .setEase(engine::Ease::OutBack);
    if (background) Tweens::Alpha(background, 1, 0.5f);
}

void PromptShrink(engine::GameObject* panel) {
    // Ends within the 0.3 s that the prompts wait before they hide themselves.
    if (panel) Tweens::Scale(panel, engine::Vec3(0.0f), 0.2f).setEase(engine::Ease::Linear);
}

void ClearBackground(engine::GameObject* background) {
    if (!background) return;
    if (auto* image = background->GetComponent<engine::Image>()) image->color.a = 0;
}

}  // namespace game
