#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// The finish gate: it rises as the vehicle comes and drops again behind it.
class FinishPresentation : public engine::Component {
  public:
    engine::GameObject* cam = nullptr;
    engine::GameObject* door = nullptr;
    float doorYPos = 0;
    static inline engine::Ref<FinishPresentation> instance;

    void Awake() override { instance = this; }
    void Start() override;
    void OpenDoor();

  private:
    void CloseDoor();
};

// The victory bubble shown at the finish gate.
class VictoryPopup : public engine::Component {
  public:
    engine::Text* msgTxt = nullptr;
    engine::Image* EmojiImg = nullptr;
    std::vector<std::string> victoryStr;
    std::vector<std::string> victorySprite;

    void Awake() override;
    void OnEnable() override;

  private:
    engine::Vec3 placedPosition_{0.0f};
    engine::Vec3 placedScale_{1.0f};
};

// Level-complete flourishes, shown for ten seconds.
class LCEffect : public engine::Component {
  public:
    std::vector<engine::GameObject*> levelCompleteEffect;
    static inline engine::Ref<LCEffect> _instance;

    void Awake() override { _instance = this; }
    void ShowLevelCompleteEffect();
    void HideLevelCompleteEffect();
};

}  // namespace game
