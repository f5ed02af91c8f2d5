#pragma once

#include <curl/curl.h>

namespace services {

// libcurl, loaded the first time a transfer or an address needs it rather than with the game:
// with the TLS libraries it brings, it costs megabytes of memory and milliseconds of start-up
// that a game played offline, or a level opened directly, never uses.
struct CurlLibrary {
    decltype(&curl_global_init) global_init;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_info_read) multi_info_read;
    decltype(&curl_multi_cleanup) multi_cleanup;
    decltype(&curl_url) url;
    decltype(&curl_url_set) url_set;
    decltype(&curl_url_get) url_get;
    decltype(&curl_url_cleanup) url_cleanup;
    decltype(&curl_free) free;

    // The library, loaded and initialised on the first call; nullptr when it cannot be loaded
    // (said once on standard error), and then every transfer fails.
    static const CurlLibrary* Get();
};

}  // namespace services
