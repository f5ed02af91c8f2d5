#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// The level selection page: 25 level buttons on a strip of five pages, open up to the saved
// unlock count.
class LevelSelection : public engine::Component {
  public:
    static constexpr int kPageWidth = 1500;
    static constexpr int kLastPageOffset = -6000;

    static inline engine::Ref<LevelSelection> _instance;

    // Level buttons in level order; each one's second child is its lock overlay.
    std::vector<engine::Image*> levels;
    // Each level button's mark for a level already completed, in the same order.
    std::vector<engine::GameObject*> doneMarks;
    engine::GameObject* levelsParent = nullptr;
    int moveValue = 0;
    engine::Text* totalCoinText = nullptr;
    engine::GameObject* loading = nullptr;

    void OnEnable() override;
    void Start() override { _instance = this; }

    void SelectLevel(int currentLevel);
    void NextClick();
    void PreviousClick();
    void CheckLevelImages();
    void UpdateCoinText();

  private:
    int OpenLevels() const;
    int CompletedLevels() const;
    void MoveStrip();
};

}  // namespace game
