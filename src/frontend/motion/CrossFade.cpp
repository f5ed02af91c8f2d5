/*
 * Fades one widget through a chain of delayed calls. OnEnable hides it and schedules FadeIn; with
 * loop set, FadeIn schedules FadeOut, which schedules FadeIn again. FadeTo cancels the running
 * fade before it starts the next.
 */
#include "frontend/motion/CrossFade.h"

#include "frontend/motion/Fade.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Graphic.h"

namespace game {

void CrossFade::Awake() {
    widget_ = GetComponent<engine::Text>();
    if (!widget_) widget_ = GetComponent<engine::Image>();
    // Read before OnEnable sets the alpha to 0, since later fades return to it.
    if (widget_) shownAlpha_ = widget_->color.a;
}

void CrossFade::OnEnable() {
    if (!widget_) return;
    // Shown again: the blink starts over rather than running a second cycle beside the first.
    CancelInvoke();
    engine::World::Current().tweens().Cancel(fading_);
    widget_->color.a = 0;
    Invoke(&CrossFade::FadeIn, delayTime);
}

void CrossFade::OnDisable() {
    if (widget_) FadeTo(shownAlpha_);
}

void CrossFade::FadeIn() {
    FadeTo(shownAlpha_);
    // Counted from the fade's start: by default 0.5 s fading, then 0.5 s fully shown.
    if (loop) Invoke(&CrossFade::FadeOut, waitTime);
}

void CrossFade::FadeOut() {
    FadeTo(0);
    Invoke(&CrossFade::FadeIn, duration);
}

void CrossFade::FadeTo(float alpha) {
    if (!widget_) return;
    engine::World::Current().tweens().Cancel(fading_);
    fading_ = motion::FadeGraphic(widget_, alpha, duration).setIgnoreTimeScale().id();
}

}  // namespace game
