/*
 * Schedules local notifications that call the player back. Going to the background sends the whole
 * reminder table, and coming back clears it; ScheduleCustom adds a single notification of its own.
 * Both take the title read in Start, so Start has to run before either.
 */
#include "frontend/Notify.h"

#include <array>

#include "platform/engine/Random.h"
#include "platform/services/Services.h"
#include "platform/services/device/DeviceBridge.h"
#include "platform/services/notifications/LocalNotifications.h"

namespace game {

namespace {

constexpr double kHour = 3600;
constexpr std::array<double, 4> kReminderColor{0, 0.6, 1, 1};

struct Reminder {
    double delay;
    const char* message;  // null: pauseNotificationContent
    const char* icon;
};
constexpr Reminder kReminders[] = {
    {3 * kHour, nullptr, "heart"},
    {12 * kHour, "Tap to play", "bell"},
    {24 * kHour, "Your rewards are waiting for you.", "clock"},
    {48 * kHour, nullptr, "star"},
    {72 * kHour, "Your rewards are waiting for you.", "clock"},
};

}  // namespace

void Notify::Start() {
    title = services::Services::device().productName();
}

void Notify::OnApplicationPause(bool paused) {
    services::LocalNotifications& service = services::Services::notifications();
    // Runs on pausing as well as on resuming, so a second pause does not stack another five
    // reminders. It also drops a pending ScheduleCustom notification.
    service.CancelAll();
    if (!paused) return;
    for (const Reminder& r : kReminders) {
        services::Notification n;
        n.delay = r.delay;
        n.title = title;
        n.message = r.message ? r.message : pauseNotificationContent;
        n.icon = r.icon;
        n.color = kReminderColor;
        service.Send(std::move(n));
    }
}

void Notify::ScheduleCustom() {
    services::Notification n;
    n.id = engine::Random::Range(0, 2147483647);
    n.delay = 5 * 60;
    n.title = title;
    // Relies on Range leaving out its upper bound: with three messages the index is 0, 1 or 2. An
    // empty list falls back to the pause text, so nothing is drawn from zero entries.
    n.message = content.empty() ? pauseNotificationContent
                                : content[static_cast<std::size_t>(
                                      engine::Random::Range(0, static_cast<int>(content.size())))];
    n.sound = n.vibrate = n.lights = true;
    n.icon = "heart";
    n.ticker = "Ticker";
    n.color = {0, 0.5, 0, 1};
    n.largeIcon = "app_icon";
    services::Services::notifications().Send(std::move(n));
}

}  // namespace game
