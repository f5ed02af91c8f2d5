#pragma once

#include "platform/engine/Component.h"
#include "scenes/content/LevelCatalog.h"

namespace game {
class LevelData;
}

namespace scenes {

// Sits on a level's root object and builds the level's track, tunnel and entities the first
// time the level is switched on, so that the 24 levels not played cost nothing.
class LevelContent : public engine::Component {
  public:
    const LevelDef* def = nullptr;
    game::LevelData* data = nullptr;

    void Awake() override;
    void Start() override;

  private:
    void BuildTrackAndTunnel();
    void BuildObstacles();
    void BuildCoins();
    void BuildTrains();
    void BuildMarkers();
    void BuildFinish();
    void BuildScenery();
};

}  // namespace scenes
