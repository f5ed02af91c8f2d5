#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AdOverlay.h"
#include "app/Options.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/PictureDecoder.h"
#include "platform/services/ads/AdSandbox.h"
#include "platform/services/analytics/Analytics.h"
#include "platform/services/analytics/SessionStats.h"
#include "platform/services/clock/SimClock.h"
#include "platform/services/device/Connectivity.h"
#include "platform/services/device/DeviceBridge.h"
#include "platform/services/http/Http.h"
#include "platform/services/notifications/LocalNotifications.h"
#include "platform/services/settings/Settings.h"
#include "platform/services/store/FolderLock.h"
#include "platform/services/store/KeyValueStore.h"

namespace app {

// One run of the game: its data folder and services, the content and the world with every
// scene registered. The window and the headless runner each drive one.
class Session {
  public:
    // Sets everything up; on a fault that must stop the game before any window (data folder,
    // content), returns null with a one-line message.
    static std::unique_ptr<Session> Start(const Options& options, std::string& error);
    ~Session();

    engine::World& world() { return *world_; }
    services::KeyValueStore& store() { return *store_; }
    services::Analytics& analytics() { return *analytics_; }
    services::AdSandbox& ads() { return *ads_; }
    const services::Settings& settings() const { return settings_; }
    services::Http& http() { return *http_; }
    services::Connectivity& connectivity() { return *connectivity_; }
    services::DeviceBridge& device() { return *device_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    services::DeviceClock& clock() { return *clock_; }
    // The headless runner's clock; null in the window.
    services::SimClock* simClock() { return simClock_; }
    services::LocalNotifications& notifications() { return *notifications_; }

    // One frame of the game, or, while an advert covers the screen, a held frame in which only
    // the advert moves (and the pointer goes to it).
    void Frame(const std::vector<engine::InputEvent>& input = {});

    // Opens the first scene: the level scene directly when a level was asked for.
    bool OpenFirstScene(const Options& options, std::string& error);
    // The bot that steers; it stays on across scene loads until switched off.
    void SetAutopilot(bool on);

    // Where shared text goes on this device (the window's clipboard).
    void SetClipboard(std::function<void(const std::string&)> clipboard) {
        clipboard_ = std::move(clipboard);
    }

  private:
    Session() = default;
    std::filesystem::path dataDir_;
    std::unique_ptr<services::FolderLock> lock_;  // released after the store's last write
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<services::KeyValueStore> store_;
    std::unique_ptr<services::Analytics> analytics_;
    std::unique_ptr<services::AdSandbox> ads_;
    std::unique_ptr<AdOverlay> adOverlay_;
    std::unique_ptr<services::DeviceClock> clock_;
    services::SimClock* simClock_ = nullptr;
    long framesRun_ = 0;  // held ones too: the device's clock runs on while an advert shows
    std::unique_ptr<services::LocalNotifications> notifications_;
    services::Settings settings_;
    std::unique_ptr<services::Connectivity> connectivity_;
    std::unique_ptr<services::Http> http_;
    std::unique_ptr<engine::PictureDecoder> pictures_;
    std::unique_ptr<services::DeviceBridge> device_;
    std::unique_ptr<services::SessionStats> sessionStats_;
    std::function<void(const std::string&)> clipboard_;
    engine::GameObject* autopilot_ = nullptr;
};

}  // namespace app
