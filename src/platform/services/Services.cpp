/*
 * Keeps the process-wide pointers through which game code reaches its services. The Install
 * functions overwrite them and the accessors hand them out as references, throwing
 * std::logic_error while a pointer is null. Nothing here owns or deletes a service, so the
 * installer must keep each one alive until it is replaced or cleared.
 */
#include "platform/services/Services.h"

#include <stdexcept>

namespace services {

namespace {
KeyValueStore* gStore = nullptr;
Analytics* gAnalytics = nullptr;
DeviceClock* gClock = nullptr;
LocalNotifications* gNotifications = nullptr;
Services::Platform gPlatform;

// The check runs on each access, so a service cleared after start-up is reported by name instead
// of being dereferenced as null.
template <typename T>
T& Need(T* service, const char* what) {
    if (!service) throw std::logic_error(std::string("no ") + what + " installed");
    return *service;
}
}  // namespace

void Services::Install(KeyValueStore* store, Analytics* analytics) {
    gStore = store;
    gAnalytics = analytics;
}

void Services::InstallPlatform(const Platform& platform) {
    // The whole struct is replaced, not merged: a field left out of `platform` becomes null, and
    // passing {} uninstalls all six.
    gPlatform = platform;
}

KeyValueStore& Services::store() {
    return Need(gStore, "key-value store");
}

Analytics& Services::analytics() {
    return Need(gAnalytics, "analytics client");
}

const Settings& Services::settings() {
    return Need(gPlatform.settings, "settings");
}

Http& Services::http() {
    return Need(gPlatform.http, "HTTP client");
}

PictureDecoder& Services::pictures() {
    return Need(gPlatform.pictures, "picture decoder");
}

Connectivity& Services::connectivity() {
    return Need(gPlatform.connectivity, "connectivity");
}

DeviceBridge& Services::device() {
    return Need(gPlatform.device, "device bridge");
}

SessionStats& Services::sessionStats() {
    return Need(gPlatform.sessionStats, "session statistics");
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

// Covers the store and the analytics only; the clock and the notifications count in neither this
// nor platformInstalled.
bool Services::installed() {
    return gStore && gAnalytics;
}

bool Services::platformInstalled() {
    return gPlatform.settings && gPlatform.http && gPlatform.pictures && gPlatform.connectivity &&
           gPlatform.device && gPlatform.sessionStats;
}

}  // namespace services
