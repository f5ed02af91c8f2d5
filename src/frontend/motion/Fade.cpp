/*
 * Builds an alpha tween that starts from the widget's alpha at the time of the call, so a caller
 * wanting another start sets it first.
 */
#include "frontend/motion/Fade.h"

#include "platform/engine/Ref.h"
#include "platform/engine/ui/Graphic.h"

namespace game::motion {

engine::TweenHandle FadeGraphic(engine::Graphic* widget, float to, float duration) {
    return engine::Tweens::Value(widget->gameObject(), widget->color.a, to, duration,
                                 [ref = engine::Ref<engine::Graphic>(widget)](float a) {
                                     // Checked at each step, as the tween may outlast the widget.
                                     if (ref) ref->color.a = a;
                                 });
}

}  // namespace game::motion
