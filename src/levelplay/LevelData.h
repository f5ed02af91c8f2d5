#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Text;
}

namespace game {

// What differs from level to level: its tunnel, finish camera and fog, and a time budget that
// stays dormant.
class LevelData : public engine::Component {
  public:
    engine::GameObject* tunnel = nullptr;
    engine::GameObject* finishCam = nullptr;
    engine::Color fogColor{0.1f, 0.1f, 0.2f, 1};
    // Where the fog begins and where it hides everything: the level's own sight distance.
    float fogStart = 30, fogEnd = 180;
    // Along the track: the finish line and the save points, for the progress bar.
    float finishLine = 0;
    std::vector<float> savePoints;
    float timeToReach = 30;
    engine::Text* timeToReachText = nullptr;
    std::string timerFormatted;
    bool stopTime = false;
    bool timeLimit = false;  // level data: whether the time budget runs at all

    static inline engine::Ref<LevelData> _instance;

    void OnEnable() override { _instance = this; }
    void Start() override;

    void StartTimer();
    void StopTimer();
    // A continue after the budget ran out gives the level's whole budget back, so the run
    // can go on rather than meet the offer again at the next tick.
    void RestoreTime();

  private:
    engine::Routine CountDownFast();
    void Tick();
    engine::RoutineId timer_ = 0;
    float budget_ = 30;
};

}  // namespace game
