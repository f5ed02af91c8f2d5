#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

// A state machine driven by named triggers. Poses are made procedurally by whoever reads
// `state()`; the animator keeps the state and the pause.
class Animator : public Component {
  public:
    float speed = 1;  // 0 holds the pose

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;
    const std::string& state() const { return state_; }
    const std::vector<std::string>& history() const { return history_; }

    void Update() override;

  private:
    std::string state_ = "idle";
    std::vector<std::string> pending_;
    std::vector<std::string> history_;
};

}  // namespace engine
