#pragma once

namespace services {

class KeyValueStore;
class Analytics;
class DeviceClock;
class LocalNotifications;

// The outside services the game talks to, installed once by the app (the window or the
// headless runner) before any scene is built.
class Services {
  public:
    static void Install(KeyValueStore* store, Analytics* analytics);
    static KeyValueStore& store();
    static Analytics& analytics();
    static bool installed();

    // The device's wall clock and its local notifications.
    static void InstallDevice(DeviceClock* clock, LocalNotifications* notifications);
    static DeviceClock& clock();
    static LocalNotifications& notifications();
};

}  // namespace services
