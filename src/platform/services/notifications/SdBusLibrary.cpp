/*
 * Binds libsystemd's sd-bus functions at run time into a table of pointers. Get() passes Load() to
 * LoadOnce; Load() opens the library and looks up each function by name. A failure at either step
 * prints one line to standard error and gives nullptr, so callers must check before using the
 * table.
 */
#include "platform/services/notifications/SdBusLibrary.h"

#include <cstdio>

#include "platform/services/LoadedLibrary.h"

namespace services {

namespace {

const SdBusLibrary* Load() {
    LoadedLibrary library;
    const char* why = nullptr;
    if (!library.Open(SdBusLibrary::kName, why)) {
        std::fprintf(stderr, "notifications: cannot load %s (%s); none are shown\n",
                     SdBusLibrary::kName, why);
        return nullptr;
    }
    static SdBusLibrary bus;
    // The chain stops at the first missing name and leaves the later pointers null, so the table
    // is handed out only when every lookup succeeded.
    const bool found =
        library.Find("sd_bus_open_user", bus.open_user) &&
        library.Find("sd_bus_flush_close_unref", bus.flush_close_unref) &&
        library.Find("sd_bus_message_new_method_call", bus.message_new_method_call) &&
        library.Find("sd_bus_message_append", bus.message_append) &&
        library.Find("sd_bus_call", bus.call) &&
        library.Find("sd_bus_error_free", bus.error_free) &&
        library.Find("sd_bus_message_unref", bus.message_unref);
    if (!found) {
        std::fprintf(stderr, "notifications: %s has no sd-bus; none are shown\n",
                     SdBusLibrary::kName);
        return nullptr;
    }
    // Kept loaded for the rest of the process.
    return &bus;
}

}  // namespace

const SdBusLibrary* SdBusLibrary::Get() {
    return LoadOnce(Load);
}

}  // namespace services
