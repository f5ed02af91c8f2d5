#include "platform/services/Services.h"

#include <stdexcept>

namespace services {

namespace {
KeyValueStore* gStore = nullptr;
Analytics* gAnalytics = nullptr;
DeviceClock* gClock = nullptr;
LocalNotifications* gNotifications = nullptr;
}  // namespace

void Services::Install(KeyValueStore* store, Analytics* analytics) {
    gStore = store;
    gAnalytics = analytics;
}

KeyValueStore& Services::store() {
    if (!gStore) throw std::logic_error("no key-value store installed");
    return *gStore;
}

Analytics& Services::analytics() {
    if (!gAnalytics) throw std::logic_error("no analytics client installed");
    return *gAnalytics;
}

void Services::InstallDevice(DeviceClock* clock, LocalNotifications* notifications) {
    gClock = clock;
    gNotifications = notifications;
}

DeviceClock& Services::clock() {
    if (!gClock) throw std::logic_error("no device clock installed");
    return *gClock;
}

LocalNotifications& Services::notifications() {
    if (!gNotifications) throw std::logic_error("no notification service installed");
    return *gNotifications;
}

bool Services::installed() {
    return gStore && gAnalytics;
}

}  // namespace services
