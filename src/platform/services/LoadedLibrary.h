#pragma once

#include <dlfcn.h>

#include <mutex>

namespace services {

// A library opened when first needed rather than linked, so that a process that never needs it
// never maps it; it stays loaded for the rest of the process, since what it hands out may
// outlive any one owner.
class LoadedLibrary {
  public:
    // Opens `name`; false when it cannot, with the loader's reason in `why`.
    bool Open(const char* name, const char*& why) {
        handle_ = dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (!handle_) {
            const char* reason = dlerror();
            why = reason ? reason : "no reason given";
        }
        return handle_ != nullptr;
    }

    // Points `into` at the library's `symbol`; false when it has none.
    template <typename F>
    bool Find(const char* symbol, F& into) const {
        into = reinterpret_cast<F>(dlsym(handle_, symbol));
        return into != nullptr;
    }

  private:
    void* handle_ = nullptr;
};

// What `load` gives on the first call, from any thread, and the same ever after.
template <typename Table>
const Table* LoadOnce(const Table* (*load)()) {
    static std::once_flag once;
    static const Table* loaded = nullptr;
    std::call_once(once, [load] { loaded = load(); });
    return loaded;
}

}  // namespace services
