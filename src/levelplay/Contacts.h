#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

namespace game {

// A row of coins that ripple up and down.
class Coin : public engine::Component {
  public:
    std::vector<engine::GameObject*> coinsList;
    void Start() override;
};

// A slow-motion zone: the effect camera and a slowed clock for one second of game time.
class BeamNG : public engine::Component {
  public:
    engine::GameObject* effectCam = nullptr;
    engine::GameObject* cam = nullptr;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    void Restore();
};

// A train that runs until it reaches its stopper.
class MoveTrain : public engine::Component {
  public:
    bool moveTrain = true;
    engine::Vec3 moveUnitsperSeccond{0, 0, -8};
    engine::Space space = engine::Space::World;
    engine::GameObject* trainStoperAnim = nullptr;

    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    void StopTrain() { moveTrain = false; }
};

}  // namespace game
