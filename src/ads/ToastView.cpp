/*
 * Shows toast texts in a panel that it hides again after a fixed time, receiving them as the
 * registered presenter of the toast service.
 */
#include "ads/ToastView.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/services/device/Toasts.h"

namespace game {

void ToastView::Awake() {
    if (panel) panel->SetActive(false);
    // The lambda holds this object, so OnDestroy has to unregister it.
    services::Toasts::SetPresenter([this](const std::string& text) { Show(text); });
}

void ToastView::OnDestroy() {
    services::Toasts::SetPresenter(nullptr);
}

void ToastView::Show(const std::string& text) {
    if (!panel || !toastText) return;
    toastText->text = text;
    panel->SetActive(true);
    // Otherwise the earlier toast's timer would hide the new one too soon.
    StopCoroutine(hiding_);
    hiding_ = StartCoroutine(HideLater());
}

engine::Routine ToastView::HideLater() {
    // Real time: a paused game still lets its notices go.
    co_await engine::WaitForSecondsRealtime{services::Toasts::kShownSeconds};
    panel->SetActive(false);
}

}  // namespace game
