#pragma once

#include "platform/engine/Component.h"

namespace game {

// Starts the second analytics service at start-up: it asks the service to check what it
// depends on and, once that check has answered yes, switches its collection on. Nothing else
// of that service is used.
class SessionStatsStart : public engine::Component {
  public:
    void Start() override;
};

}  // namespace game
