#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// The settings page: the sound switch, which silences the whole game at the listener, the
// reduced-motion switch, and the coin balance. The sound switch is not saved: each menu scene
// starts with sound on. Reduced motion is one of the player's options, which the app keeps.
class SettingsPage : public engine::Component {
  public:
    static inline engine::Ref<SettingsPage> _instance;

    engine::GameObject* dot = nullptr;
    engine::Image* patch = nullptr;
    engine::Text* soundText = nullptr;
    engine::Text* coinsText = nullptr;
    // What the next toggle does: 1 turns sound on, 0 turns it off.
    int soundValue = 1;
    float onPos = 30;
    engine::Color onColor;
    engine::Color offColor;
    engine::GameObject* motionDot = nullptr;
    engine::Image* motionPatch = nullptr;
    engine::Text* motionText = nullptr;

    void OnEnable() override { UpdateCoinText(); }
    void Start() override;

    void CheckSound();
    void ToggleReducedMotion();
    void UpdateCoinText();

  private:
    void ShowReducedMotion(float slide);
};

}  // namespace game
