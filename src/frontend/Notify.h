#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace game {

// Brings the player back: every trip to the background replaces the pending reminders with a
// fresh series of five, from 3 hours to 3 days ahead; coming back cancels them.
class Notify : public engine::Component {
  public:
    std::string title;
    std::vector<std::string> content;  // messages for ScheduleCustom
    std::string pauseNotificationContent = "Tap to play your favourite game";

    void Start() override;
    void OnApplicationPause(bool paused) override;

    // One notification five minutes ahead, with a message drawn from `content`.
    void ScheduleCustom();
};

}  // namespace game
