#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/clock/DeviceClock.h"
#include "platform/services/notifications/Notification.h"

namespace services {

struct Delivered {
    Notification notification;
    std::int64_t at;  // UTC ticks when it was handed to the desktop
    bool posted;      // false: the desktop could not show it (logged)
};

// The device's local notifications: requests wait in a file in the data folder until they
// fall due, then go to the poster. Poll() hands over what is due; the app calls it whether or
// not the game's frames run.
class LocalNotifications {
  public:
    static constexpr const char* kFileName = "notifications.json";

    // Reads the pending requests of an earlier run; a damaged file is reported and set aside,
    // a damaged entry is reported and dropped, and what fell due while the game was not
    // running is dropped (the desktop could not show it then). Without a file they are kept
    // only in memory.
    LocalNotifications(const DeviceClock& clock, std::filesystem::path file,
                       std::unique_ptr<NotificationPoster> poster);

    void CancelAll();
    // Fills in `due` from the delay.
    void Send(Notification n);
    void Poll();

    const std::vector<Notification>& pending() const { return pending_; }
    const std::vector<Delivered>& delivered() const { return delivered_; }
    const DeviceClock& clock() const { return clock_; }

  private:
    void Load();
    void Save();

    const DeviceClock& clock_;
    std::filesystem::path file_;
    std::unique_ptr<NotificationPoster> poster_;
    std::vector<Notification> pending_;  // by due time, then by request
    std::vector<Delivered> delivered_;
    bool saveWarned_ = false;
};

}  // namespace services
