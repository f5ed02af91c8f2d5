#pragma once

#include "platform/engine/Component.h"

namespace game {

// Sparks and debris thrown from the point of a crash: a short burst, then the pieces fly out.
class CrashEffect : public engine::Component {
  public:
    float burstSeconds = 0.15f;
    float showSeconds = 1.2f;

    void OnEnable() override;

  private:
    void StopBurst();
    void Hide();
};

}  // namespace game
