/*
 * Runs the coin icons that fly across the screen to the counter. Start fills a hidden pool,
 * EnableCoin shows one free icon, and CoinUI's OnEnable launches its move, growth and fade. A
 * timed DisableMe then puts the icon back in its starting pose and hides it, which makes it free
 * again. The pool's static instance supplies the target and that pose.
 */
#include "frontend/CoinCollectingUIEffect.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"

namespace game {

using engine::GameObject;
using engine::Tweens;

void CoinCollectingUIEffect::Start() {
    if (!iconTemplate) return;
    for (int i = 0; i < kPoolSize; ++i) {
        GameObject* icon = iconTemplate(gameObject());
        icon->SetActive(false);
        // All copies come from one template, so a single saved pose serves the whole pool.
        templatePosition = icon->transform.localPosition;
        templateScale = icon->transform.localScale;
        coinsList.push_back(icon);
    }
}

// An inactive icon is a free one. When all 20 are in flight the request is dropped and the pool
// does not grow.
void CoinCollectingUIEffect::EnableCoin() {
    for (GameObject* icon : coinsList) {
        if (!icon->activeSelf()) {
            icon->SetActive(true);
            return;
        }
    }
}

void CoinUI::OnEnable() {
    if (!CoinCollectingUIEffect::instance) return;
    targetCoin = CoinCollectingUIEffect::instance->targetCoin;
    // The fade below runs up to 1, so the icon has to start fully transparent each time it is
    // reused.
    if (auto* image = GetComponent<engine::Image>()) image->color.a = 0;
    if (targetCoin) {
        // Aim in the icon's own parent space at the counter's place on the canvas.
        const auto* mine = GetComponent<engine::RectTransform>();
        const auto* theirs = targetCoin->GetComponent<engine::RectTransform>();
        engine::Vec3 to = transform().localPosition;
        if (mine && theirs) {
            // Only the offset between the two centres is used, added to the icon's current local
            // position. That is why the icon must be back at its starting place before it is shown
            // again.
            const engine::Vec2 d = theirs->CanvasRect().center() - mine->CanvasRect().center();
            to += engine::Vec3(d, 0);
        }
        Tweens::MoveLocal(gameObject(), to, timeT).setEase(engine::Ease::InBack);
    }
    Tweens::Scale(gameObject(), engine::Vec3(1.0f), timeT);
    Tweens::Alpha(gameObject(), 1, timeT).setIgnoreTimeScale();
    // The extra 0.1 lets the tweens end before the icon is reset: with the default timeT of 0.5 it
    // hides after 0.6 seconds.
    Invoke(&CoinUI::DisableMe, timeT + 0.1f);
}

void CoinUI::DisableMe() {
    // The counter's first child is switched on as the icon lands.
    if (targetCoin && targetCoin->childCount() > 0) targetCoin->GetChild(0)->SetActive(true);
    if (auto* pool = CoinCollectingUIEffect::instance.get()) {
        transform().localScale = pool->templateScale;
        transform().localPosition = pool->templatePosition;
    }
    gameObject()->SetActive(false);
}

void CoinEffect::DisableMe() {
    gameObject()->SetActive(false);
}

}  // namespace game
