// Shows reminders through the desktop's poster as the windowed game does, in a process that
// has not mapped libsystemd already (the game's window brings it with SDL's sound and bus
// libraries), for tests/unit/services/NotificationsTest.cpp.
//
//   reminder_poster DIR COUNT
//       Sends COUNT reminders due at once, kept in DIR/notifications.json, and polls twice.
//       Prints "delivered <n> posted <m> pending <k>" and exits 0.
// Exits 64 on bad arguments.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/services/clock/SystemClock.h"
#include "platform/services/notifications/DBusPoster.h"
#include "platform/services/notifications/LocalNotifications.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: reminder_poster DIR COUNT\n");
        return 64;
    }
    const std::filesystem::path dir = argv[1];
    const int count = std::atoi(argv[2]);
    services::SystemClock clock;
    services::LocalNotifications notifications(
        clock, dir / services::LocalNotifications::kFileName,
        std::make_unique<services::DBusPoster>("Slipstream", dir / "icon.png"));
    for (int i = 0; i < count; ++i) {
        services::Notification n;
        n.id = i + 1;
        n.title = "Slipstream";
        n.message = "Tap to play";
        notifications.Send(n);
    }
    notifications.Poll();
    notifications.Poll();
    int posted = 0;
    for (const services::Delivered& d : notifications.delivered()) posted += d.posted ? 1 : 0;
    std::printf("delivered %zu posted %d pending %zu\n", notifications.delivered().size(), posted,
                notifications.pending().size());
    return 0;
}
