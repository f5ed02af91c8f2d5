#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace services {

// One local notification, as the game asks for it.
struct Notification {
    int id = 0;
    double delay = 0;      // seconds from the request
    std::int64_t due = 0;  // UTC ticks
    std::string title;
    std::string message;
    std::string icon;  // the small icon's built-in kind: "heart", "bell", "clock", "star"
    std::array<double, 4> color{1, 1, 1, 1};  // of the small icon
    std::string largeIcon;                    // a resource name; empty: the application's icon
    bool sound = true;
    bool vibrate = true;
    bool lights = true;
    std::string ticker;

    bool operator==(const Notification&) const = default;
};

// How a notification that fell due reaches the desktop: the real one talks to the desktop's
// notification service, the sandbox one only lists what it was given.
class NotificationPoster {
  public:
    virtual ~NotificationPoster() = default;
    // Shows the notification now; false, with the reason, when it cannot be shown.
    virtual bool Post(const Notification& n, std::string& error) = 0;
};

}  // namespace services
