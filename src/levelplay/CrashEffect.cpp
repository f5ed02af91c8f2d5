/*
 * Each enabling plays the child particle systems, stops them after burstSeconds and switches the
 * object off after showSeconds, by default 1.05 later, so it can be enabled again.
 */
#include "levelplay/CrashEffect.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/render/Renderers.h"

namespace game {

void CrashEffect::OnEnable() {
    for (auto* p : gameObject()->GetComponentsInChildren<engine::ParticleSystem>()) p->Play();
    Invoke(&CrashEffect::StopBurst, burstSeconds);
    Invoke(&CrashEffect::Hide, showSeconds);
}

void CrashEffect::StopBurst() {
    for (auto* p : gameObject()->GetComponentsInChildren<engine::ParticleSystem>()) p->Stop();
}

void CrashEffect::Hide() {
    gameObject()->SetActive(false);
}

}  // namespace game
