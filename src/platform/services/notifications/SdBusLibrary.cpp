#include "platform/services/notifications/SdBusLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <mutex>

namespace services {

namespace {

template <typename F>
bool Find(void* library, const char* name, F& into) {
    into = reinterpret_cast<F>(dlsym(library, name));
    return into != nullptr;
}

const SdBusLibrary* Load() {
    void* library = dlopen(SdBusLibrary::kName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "notifications: cannot load %s (%s); none are shown\n",
                     SdBusLibrary::kName, dlerror());
        return nullptr;
    }
    static SdBusLibrary bus;
    const bool found =
        Find(library, "sd_bus_open_user", bus.open_user) &&
        Find(library, "sd_bus_flush_close_unref", bus.flush_close_unref) &&
        Find(library, "sd_bus_message_new_method_call", bus.message_new_method_call) &&
        Find(library, "sd_bus_message_append", bus.message_append) &&
        Find(library, "sd_bus_call", bus.call) &&
        Find(library, "sd_bus_error_free", bus.error_free) &&
        Find(library, "sd_bus_message_unref", bus.message_unref);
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
    static std::once_flag once;
    static const SdBusLibrary* loaded = nullptr;
    std::call_once(once, [] { loaded = Load(); });
    return loaded;
}

}  // namespace services
