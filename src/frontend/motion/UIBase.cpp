/*
 * Moves and fades groups of page elements in and out. Awake records each element's position and
 * its widgets' alphas; TweenInAllElements then offsets the elements, hides the widgets and tweens
 * both back to the recorded values. TweenOutAllElements moves them on from where they stand and
 * fades them to 0. The pulse is separate: ScaleLoopObjects stores its tween ids so that
 * StopScaleLoopObjects can end it.
 */
#include "frontend/motion/UIBase.h"

#include "frontend/motion/Fade.h"
#include "platform/engine/Accessibility.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Graphic.h"

namespace game {

using engine::GameObject;
using engine::Tweens;
using engine::Vec3;

namespace {
// The element's own up axis after its local rotation, so a rotated element slides along its own
// tilt.
Vec3 Up(const GameObject* e) {
    return e->transform.localRotation * engine::kUp;
}
Vec3 Right(const GameObject* e) {
    return e->transform.localRotation * engine::kRight;
}
}  // namespace

void UIBase::Awake() {
    for (const auto* group :
         {&topElements, &bottomElements, &leftElements, &rightElements, &onlyFadeElements}) {
        for (GameObject* e : *group) {
            // Has to be recorded before the first entrance, which moves the elements and sets
            // their alphas to 0.
            homes_[e] = e->transform.localPosition;
            for (const engine::Graphic* g : e->GetComponentsInChildren<engine::Graphic>(true))
                alphas_[g] = g->color.a;
        }
    }
}

void UIBase::TweenInAllElements() {
    const float d = distance;
    // Despite its name, this flag decides whether the top group makes its entrance; no sound is
    // played here.
    if (needBtnOpenSound) {
        for (GameObject* e : topElements) {
            FadeIn(e, 0);
            SlideIn(e, Up(e) * d);
        }
    }
    for (GameObject* e : bottomElements) {
        FadeIn(e, 0);
        SlideIn(e, -Up(e) * d);
    }
    for (GameObject* e : leftElements) {
        FadeIn(e, 0);
        SlideIn(e, -Right(e) * d);
    }
    for (GameObject* e : rightElements) {
        FadeIn(e, 0);
        SlideIn(e, Right(e) * d);
    }
    // These stay in place and only fade, with an extra wait of their own.
    for (GameObject* e : onlyFadeElements) FadeIn(e, onlyFadeDelay);
}

void UIBase::TweenOutAllElements() {
    const float d = distance;
    // Each group keeps travelling the way it came in.
    for (GameObject* e : topElements) SlideOut(e, -Up(e) * d);
    for (GameObject* e : bottomElements) SlideOut(e, Up(e) * d);
    for (GameObject* e : leftElements) SlideOut(e, Right(e) * d);
    for (GameObject* e : rightElements) SlideOut(e, -Right(e) * d);
    for (GameObject* e : onlyFadeElements) FadeOut(e);
    Invoke(&UIBase::OnCompleteTween, outDelay);
}

void UIBase::ScaleAllElements() {
    // Delay is the duration here, not a wait: 2 s by default.
    for (GameObject* e : scaleElements) Tweens::Scale(e, Vec3(1.0f), Delay);
}

void UIBase::ScaleLoopObjects() {
    if (!IsScaleAnim) return;
    for (GameObject* e : AnimElements) {
        // The ids are kept because a looping tween has no end of its own.
        loops_.push_back(Tweens::PunchScale(e, Vec3(0.1f), 1, 1, 1).setLoopPingPong().id());
    }
}

void UIBase::StopScaleLoopObjects() {
    for (engine::TweenId id : loops_) engine::World::Current().tweens().Cancel(id);
    loops_.clear();
}

void UIBase::SlideIn(GameObject* e, const Vec3& from) {
    const auto home = homes_.find(e);
    // An element not recorded in Awake settles where it stands now.
    const Vec3 to = home != homes_.end() ? home->second : e->transform.localPosition;
    // from is an offset, not a position: with home y 100 and an offset of 150 up, the element
    // starts at 250 and returns to 100.
    e->transform.localPosition = to + from;
    Tweens::MoveLocal(e, to, engine::Accessibility::TransitionTime(time))
        .setDelay(Delay)
        .setEase(momentEaseIn);
}

void UIBase::SlideOut(GameObject* e, const Vec3& by) {
    FadeOut(e);
    // The target is worked out now from the current position, not from home, so an element caught
    // mid-entrance leaves from where it is.
    Tweens::MoveLocal(e, e->transform.localPosition + by,
                      engine::Accessibility::TransitionTime(time))
        .setDelay(outDelay)
        .setEase(momentEaseOut);
}

void UIBase::FadeIn(GameObject* e, float extraDelay) {
    if (!needFade) return;
    // Both lists are overwritten for each element, so afterwards they hold the widgets of the last
    // one only.
    imgs = e->GetComponentsInChildren<engine::Image>();
    txts = e->GetComponentsInChildren<engine::Text>();
    auto fade = [&](engine::Graphic* g) {
        const float shown = ShownAlpha(g);
        // Must come before FadeGraphic, which takes the current alpha as its start.
        g->color.a = 0;
        motion::FadeGraphic(g, shown, time).setDelay(Delay + extraDelay).setEase(momentEaseIn);
    };
    for (engine::Image* g : imgs) fade(g);
    for (engine::Text* g : txts) fade(g);
}

void UIBase::FadeOut(GameObject* e) {
    for (engine::Graphic* g : e->GetComponentsInChildren<engine::Graphic>()) {
        // Has no delay, so the fade begins at once while the slide still waits for outDelay.
        motion::FadeGraphic(g, 0, time).setEase(momentEaseOut);
    }
}

float UIBase::ShownAlpha(const engine::Graphic* g) const {
    const auto it = alphas_.find(g);
    // A widget that was not recorded in Awake counts as fully opaque.
    return it != alphas_.end() ? it->second : 1.0f;
}

}  // namespace game
