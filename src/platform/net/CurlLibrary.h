#pragma once
#include <curl/curl.h>

#include "platform/io/SharedLibrary.h"

#define ZINTARO_CURL_FUNCTIONS(X)                                                                          \
    X(curl_, global_init) X(curl_, easy_init) X(curl_, easy_setopt) X(curl_, easy_perform)                  \
    X(curl_, easy_getinfo) X(curl_, easy_cleanup) X(curl_, easy_strerror) X(curl_, url) X(curl_, url_set)   \
    X(curl_, url_get) X(curl_, url_cleanup) X(curl_, free)

/// libcurl, loaded and started on the first address checked or fetched. Options go through
/// easy_setopt unchecked by curl's compile-time type checks: pass longs as `long`.
struct CurlLibrary {
    ZINTARO_CURL_FUNCTIONS(ZINTARO_FUNCTION_SLOT)
    /// nullptr when the library cannot be used; every fetch then fails with a clear error.
    static const CurlLibrary* get();
};
