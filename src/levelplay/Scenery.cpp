#include "levelplay/Scenery.h"

#include <algorithm>

#include "levelplay/GameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/render/Renderers.h"
#include "platform/engine/ui/Graphic.h"

namespace game {

using engine::Time;

namespace {
// Only the climb is used: each quantity rises toward its maximum and then rests there. True
// while it is still below.
bool Raise(float& value, float max, float rate, float variation) {
    if (!(value < max)) return false;
    value += rate * Time::deltaTime() + engine::Random::Range(0.0f, variation);
    return true;
}
}  // namespace

void Fire::Update() {
    // A level has dozens of fires, each at rest once lit: then a frame looks at none of them.
    if (settled_) return;
    bool rising = false;
    for (ParticleHelper& p : particles) {
        if (p.part && p.varyAlpha)
            rising |=
                Raise(p.part->startColor.a, p.maxAlpha, p.alphaIncreaseRate, p.alphaVariation);
        if (p.part && p.varyEmission)
            rising |= Raise(p.part->emissionRate, p.maxEmission, p.emissionIncreaseRate,
                            p.emissionVariation);
        if (p.light && p.varyIntensity)
            rising |= Raise(p.light->intensity, p.maxIntensity, p.intensityIncreaseRate,
                            p.intensityVariation);
        if (p.light && p.varyRange)
            rising |= Raise(p.light->range, p.maxRange, p.rangeIncreaseRate, p.rangeVariation);
    }
    settled_ = !rising;
}

void FireAudio::Update() {
    auto* source = GetComponent<engine::AudioSource>();
    auto* part = GetComponent<engine::ParticleSystem>();
    if (source && part) source->SetVolume(part->startColor.a * 2);
}

void RotateObject::OnEnable() {
    if (turning_) return;
    // It turns from the next Update pass on, the first it would be in.
    turning_ = true;
    through_ = engine::World::Current().updatePasses();
    transform().SetWriter(this);
}

void RotateObject::OnDisable() {
    CatchUp();
    turning_ = false;
    if (transform().writer() == this) transform().SetWriter(nullptr);
}

void RotateObject::OnDestroy() {
    if (transform().writer() == this) transform().SetWriter(nullptr);
}

void RotateObject::Bring(engine::Transform& /*t*/, std::uint32_t /*slot*/) {
    CatchUp();
}

void RotateObject::CatchUp() {
    const engine::World& world = engine::World::Current();
    const std::uint64_t now = world.updatePasses();
    if (!turning_ || through_ >= now) return;
    // The passes' frame lengths come in runs: a slowed clock, a pause. Each pass's turn is made
    // as Rotate about its own axes makes it, one product a pass, in the order of the passes.
    const auto& runs = world.updateSteps();
    auto run = std::upper_bound(runs.begin(), runs.end(), through_ + 1,
                                [](std::uint64_t pass, const engine::World::StepRun& r) {
                                    return pass < r.first;
                                }) -
               1;
    engine::Quat q = transform().localRotation;
    for (std::uint64_t pass = through_ + 1; pass <= now; ++run) {
        const std::uint64_t last =
            run + 1 == runs.end() ? now : std::min(now, (run + 1)->first - 1);
        engine::Vec3 axis(0.0f);
        axis[static_cast<int>(rotateaxis)] = rotateSpeed * run->step;
        if (!engine::SameBits(axis, step_)) {
            step_ = axis;
            turn_ = engine::EulerDegrees(axis);
        }
        for (; pass <= last; ++pass) q = q * turn_;
    }
    through_ = now;
    transform().localRotation = q;
}

void MaterialOffset::Start() {
    if (!rampRenderer) rampRenderer = GetComponent<engine::MeshRenderer>();
}

void MaterialOffset::Update() {
    if (rampRenderer)
        rampRenderer->material.textureOffset = engine::Vec2(Time::time() * scrollSpeed, 0);
}

void LookAt::LateUpdate() {
    if (target) transform().LookAt(target->transform.position());
    const GameController* gc = GameController::_instance.get();
    if (gc && gc->myPlayer)
        transform().SetPosition(gc->myPlayer->transform.position() + engine::Vec3(0, 2, 0));
}

void PlaneController::Update() {
    transform().Translate(-engine::kForward * (speed * Time::deltaTime()), engine::Space::World);
}

void ParkingFiller::Update() {
    if (!filler) return;
    filler->SetFillAmount(fillValue);
    fillValue += Time::deltaTime() * 0.35f;
    if (filler->fillAmount >= 1) gameObject()->SetActive(false);
}

}  // namespace game
