#pragma once

#include <systemd/sd-bus.h>

namespace services {

// The part of libsystemd that shows a notification, loaded the first time one falls due
// rather than with the game: with what it brings (gcrypt, lz4, zstd, lzma) it costs start-up
// time in every run, and most runs show no notification at all.
struct SdBusLibrary {
    static constexpr const char* kName = "libsystemd.so.0";

    decltype(&sd_bus_open_user) open_user;
    decltype(&sd_bus_flush_close_unref) flush_close_unref;
    decltype(&sd_bus_message_new_method_call) message_new_method_call;
    decltype(&sd_bus_message_append) message_append;
    decltype(&sd_bus_call) call;
    decltype(&sd_bus_error_free) error_free;
    decltype(&sd_bus_message_unref) message_unref;

    // The library, loaded on the first call; nullptr when it cannot be loaded (said once on
    // standard error), and then no notification is shown.
    static const SdBusLibrary* Get();
};

}  // namespace services
