#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Text;
}

namespace game {

// Level 1's hints: hold the vehicle until the player steers right, then left, then let go.
class Help : public engine::Component {
  public:
    engine::GameObject* hand = nullptr;
    engine::Text* helpText = nullptr;

    static inline engine::Ref<Help> _instance;
    static inline bool isShowingHelp = false;
    static inline bool isFirstHelp = false;
    static inline bool isRightHelp = false;
    static inline bool isLeftHelp = false;

    void Awake() override;

    void CheckRightTouchHelp();
    void CheckLeftTouchHelp();
    void ShowLeftHelp();
    void ObstacleHelp();
    void EndTutorial();
    void HideHelp();

    // A level scene starts with no hint pending, whatever the last one left behind.
    static void ResetFlags();

  private:
    void SetDriverPaused(bool paused);
};

}  // namespace game
