#pragma once

#include <vector>

#include "platform/services/notifications/Notification.h"

namespace services {

// The sandbox poster: shows nothing and keeps everything it was given, in order.
class RecordingPoster final : public NotificationPoster {
  public:
    bool Post(const Notification& n, std::string&) override {
        posted.push_back(n);
        return true;
    }
    std::vector<Notification> posted;
};

}  // namespace services
