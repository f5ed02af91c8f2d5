/*
 * Binds the libcurl functions that the HTTP code uses to pointers looked up at run time. Get
 * passes Load to LoadOnce; Load opens the library, fills one static table and initialises libcurl,
 * and a failure at any of these steps yields nullptr.
 */
#include "platform/services/http/CurlLibrary.h"

#include <cstdio>

#include "platform/services/LoadedLibrary.h"

namespace services {

namespace {

constexpr const char* kLibrary = "libcurl.so.4";

const CurlLibrary* Load() {
    LoadedLibrary library;
    const char* why = nullptr;
    if (!library.Open(kLibrary, why)) {
        std::fprintf(stderr, "http: cannot load %s (%s); nothing is downloaded\n", kLibrary, why);
        return nullptr;
    }
    static CurlLibrary curl;
    // The chain stops at the first missing symbol, leaving later pointers null. That is why
    // global_init is called below only when all were found, and why a partly filled table is not
    // handed out.
    const bool found =
        library.Find("curl_global_init", curl.global_init) &&
        library.Find("curl_easy_init", curl.easy_init) &&
        library.Find("curl_easy_setopt", curl.easy_setopt) &&
        library.Find("curl_easy_getinfo", curl.easy_getinfo) &&
        library.Find("curl_easy_cleanup", curl.easy_cleanup) &&
        library.Find("curl_easy_strerror", curl.easy_strerror) &&
        library.Find("curl_multi_init", curl.multi_init) &&
        library.Find("curl_multi_add_handle", curl.multi_add_handle) &&
        library.Find("curl_multi_remove_handle", curl.multi_remove_handle) &&
        library.Find("curl_multi_perform", curl.multi_perform) &&
        library.Find("curl_multi_info_read", curl.multi_info_read) &&
        library.Find("curl_multi_cleanup", curl.multi_cleanup) &&
        library.Find("curl_url", curl.url) && library.Find("curl_url_set", curl.url_set) &&
        library.Find("curl_url_get", curl.url_get) &&
        library.Find("curl_url_cleanup", curl.url_cleanup) && library.Find("curl_free", curl.free);
    if (!found || curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        std::fprintf(stderr, "http: %s is not a usable libcurl; nothing is downloaded\n", kLibrary);
        return nullptr;
    }
    // Kept loaded for the rest of the process: its handles may outlive any one owner.
    return &curl;
}

}  // namespace

// Callers must check for nullptr, unless they hold something made through the table, as CurlHttp's
// destructor does with its multi handle.
const CurlLibrary* CurlLibrary::Get() {
    return LoadOnce(Load);
}

}  // namespace services
