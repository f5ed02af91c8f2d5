#include "platform/services/http/CurlLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <mutex>

namespace services {

namespace {

constexpr const char* kLibrary = "libcurl.so.4";

template <typename F>
bool Find(void* library, const char* name, F& into) {
    into = reinterpret_cast<F>(dlsym(library, name));
    return into != nullptr;
}

const CurlLibrary* Load() {
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "http: cannot load %s (%s); nothing is downloaded\n", kLibrary,
                     dlerror());
        return nullptr;
    }
    static CurlLibrary curl;
    const bool found = Find(library, "curl_global_init", curl.global_init) &&
                       Find(library, "curl_easy_init", curl.easy_init) &&
                       Find(library, "curl_easy_setopt", curl.easy_setopt) &&
                       Find(library, "curl_easy_getinfo", curl.easy_getinfo) &&
                       Find(library, "curl_easy_cleanup", curl.easy_cleanup) &&
                       Find(library, "curl_easy_strerror", curl.easy_strerror) &&
                       Find(library, "curl_multi_init", curl.multi_init) &&
                       Find(library, "curl_multi_add_handle", curl.multi_add_handle) &&
                       Find(library, "curl_multi_remove_handle", curl.multi_remove_handle) &&
                       Find(library, "curl_multi_perform", curl.multi_perform) &&
                       Find(library, "curl_multi_info_read", curl.multi_info_read) &&
                       Find(library, "curl_multi_cleanup", curl.multi_cleanup) &&
                       Find(library, "curl_url", curl.url) &&
                       Find(library, "curl_url_set", curl.url_set) &&
                       Find(library, "curl_url_get", curl.url_get) &&
                       Find(library, "curl_url_cleanup", curl.url_cleanup) &&
                       Find(library, "curl_free", curl.free);
    if (!found || curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        std::fprintf(stderr, "http: %s is not a usable libcurl; nothing is downloaded\n", kLibrary);
        return nullptr;
    }
    // Kept loaded for the rest of the process: its handles may outlive any one owner.
    return &curl;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
    static std::once_flag once;
    static const CurlLibrary* loaded = nullptr;
    std::call_once(once, [] { loaded = Load(); });
    return loaded;
}

}  // namespace services
