#pragma once

namespace engine {
class PictureDecoder;
}

namespace services {

class KeyValueStore;
class Analytics;
class DeviceClock;
class LocalNotifications;
class Connectivity;
class DeviceBridge;
class Http;
using engine::PictureDecoder;
class SessionStats;
struct Settings;

// The outside services the game talks to, installed once by the app (the window or the
// headless runner) before any scene is built. Asking for one that is not installed is a fault
// of the wiring (std::logic_error).
class Services {
  public:
    static void Install(KeyValueStore* store, Analytics* analytics);

    // The platform around the game: settings, network, pictures, the device.
    struct Platform {
        const Settings* settings = nullptr;
        Http* http = nullptr;
        PictureDecoder* pictures = nullptr;
        Connectivity* connectivity = nullptr;
        DeviceBridge* device = nullptr;
        SessionStats* sessionStats = nullptr;
    };
    static void InstallPlatform(const Platform& platform);

    static KeyValueStore& store();
    static Analytics& analytics();
    static const Settings& settings();
    static Http& http();
    static PictureDecoder& pictures();
    static Connectivity& connectivity();
    static DeviceBridge& device();
    static SessionStats& sessionStats();
    static bool installed();

    // The device's wall clock and its local notifications.
    static void InstallDevice(DeviceClock* clock, LocalNotifications* notifications);
    static DeviceClock& clock();
    static LocalNotifications& notifications();
    static bool platformInstalled();
};

}  // namespace services
