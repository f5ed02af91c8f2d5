#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/services/notifications/Notification.h"

struct sd_bus;

namespace services {

// Shows notifications through the desktop's notification service on the session bus
// (org.freedesktop.Notifications), with the game's icon. Where there is no session bus or no
// such service, Post says so and shows nothing.
class DBusPoster final : public NotificationPoster {
  public:
    // How long one notification may keep the game waiting for the desktop's answer.
    static constexpr std::uint64_t kTimeoutMicroseconds = 1'000'000;

    DBusPoster(std::string applicationName, std::filesystem::path icon);
    ~DBusPoster() override;
    DBusPoster(const DBusPoster&) = delete;
    DBusPoster& operator=(const DBusPoster&) = delete;

    bool Post(const Notification& n, std::string& error) override;

  private:
    std::string applicationName_;
    std::string icon_;  // an absolute path, or empty when the file is missing
    sd_bus* bus_ = nullptr;
};

}  // namespace services
