/*
 * Sends each notification as a blocking Notify call over the user's session bus, using sd-bus
 * loaded at run time. The connection is opened by the first Post, kept for later ones and dropped
 * after a failed call. The destructor closes it if it is still open.
 */
#include "platform/services/notifications/DBusPoster.h"

#include <cstdio>
#include <cstring>

#include "platform/services/notifications/SdBusLibrary.h"

namespace services {

DBusPoster::DBusPoster(std::string applicationName, std::filesystem::path icon)
    : applicationName_(std::move(applicationName)) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(icon, ec)) {
        // Made absolute because the desktop's service is another process, with a working directory
        // of its own.
        icon_ = std::filesystem::absolute(icon, ec).string();
    } else {
        std::fprintf(stderr, "notifications: no icon at %s; reminders show without one\n",
                     icon.c_str());
    }
}

DBusPoster::~DBusPoster() {
    if (bus_) SdBusLibrary::Get()->flush_close_unref(bus_);
}

bool DBusPoster::Post(const Notification& n, std::string& error) {
    const SdBusLibrary* sd = SdBusLibrary::Get();
    if (!sd) {
        error = std::string("no ") + SdBusLibrary::kName + " to reach the desktop with";
        return false;
    }
    if (!bus_) {
        const int r = sd->open_user(&bus_);
        if (r < 0) {
            // A null bus_ is what makes the next Post try to connect again.
            bus_ = nullptr;
            error = std::string("no session bus (") + std::strerror(-r) + ")";
            return false;
        }
    }
    sd_bus_message* call = nullptr;
    sd_bus_message* reply = nullptr;
    sd_bus_error failure = SD_BUS_ERROR_NULL;
    int r = sd->message_new_method_call(bus_, &call, "org.freedesktop.Notifications",
                                        "/org/freedesktop/Notifications",
                                        "org.freedesktop.Notifications", "Notify");
    // Arguments: application name, id to replace, icon, summary, body, actions, hints, timeout
    // (-1: the desktop's own).
    if (r >= 0) {
        // The types must match the signature exactly, as the arguments are variadic. The two zeros
        // after the message are element counts, for an empty action list and an empty hint map, so
        // no elements follow them.
        r = sd->message_append(call, "susssasa{sv}i", applicationName_.c_str(), 0u, icon_.c_str(),
                               n.title.c_str(), n.message.c_str(), 0, 0, -1);
    }
    if (r >= 0) r = sd->call(bus_, call, kTimeoutMicroseconds, &failure, &reply);
    if (r < 0) {
        // The text is copied before error_free releases it. Without a message from the bus, the
        // negative errno in `r` supplies one.
        error = failure.message ? failure.message : std::strerror(-r);
        if (failure.name) error = std::string(failure.name) + ": " + error;
        // The next reminder tries a fresh connection.
        sd->flush_close_unref(bus_);
        bus_ = nullptr;
    }
    sd->error_free(&failure);
    sd->message_unref(reply);
    sd->message_unref(call);
    return r >= 0;
}

}  // namespace services
