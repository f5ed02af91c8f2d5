/*
 * Locates the window module's shared library near the running executable, loads it and hands out
 * the table its exported function returns. Load runs the search once per process and keeps the
 * outcome, success or failure, in a static that later calls read. The table is handed out after
 * its version has been compared with that of the executable, so no function pointer is called
 * across differing builds.
 */
#include "app/WindowModule.h"

#include <dlfcn.h>

#include <mutex>
#include <string_view>
#include <system_error>

namespace app {

namespace {

struct Loaded {
    const WindowModule* module = nullptr;
    std::string error;
};

Loaded Open() {
    std::error_code ec;
    // The link leads to the executable itself, so the working directory plays no part. For
    // /opt/g/bin/slipstream the first candidate lies in /opt/g/bin, the second in the module
    // folder under /opt/g.
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {nullptr, "cannot find the game's own folder: " + ec.message()};
    const std::filesystem::path beside = binary.parent_path() / SLIPSTREAM_WINDOW_MODULE;
    const std::filesystem::path installed = binary.parent_path().parent_path() /
                                            SLIPSTREAM_WINDOW_MODULE_DIR / SLIPSTREAM_WINDOW_MODULE;
    // The first file that exists decides: if it fails to load or has the wrong version, the second
    // path is not tried.
    for (const std::filesystem::path& path : {beside, installed}) {
        if (!std::filesystem::exists(path, ec)) continue;
        // The module itself is linked to be bound at once; its libraries bind lazily.
        void* library = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (!library) return {nullptr, std::string("cannot load the window module: ") + dlerror()};
        const auto entry = reinterpret_cast<decltype(&slipstream_window_module)>(
            dlsym(library, "slipstream_window_module"));
        const WindowModule* module = entry ? entry() : nullptr;
        if (!module) return {nullptr, path.string() + " is not the game's window module"};
        if (std::string_view(module->version) != SLIPSTREAM_VERSION) {
            return {nullptr, path.string() + " belongs to version " + module->version +
                                 " of the game, not to " SLIPSTREAM_VERSION};
        }
        // Kept loaded for the rest of the process.
        return {module, {}};
    }
    return {nullptr,
            "the window module is missing: no " + beside.string() + " nor " + installed.string()};
}

}  // namespace

const WindowModule* WindowModule::Load(std::string& error) {
    static std::once_flag once;
    static Loaded loaded;
    // A failure is stored as well, so a later call repeats the same reason without searching
    // again. On success `error` is left as it was.
    std::call_once(once, [] { loaded = Open(); });
    if (!loaded.module) error = loaded.error;
    return loaded.module;
}

}  // namespace app
