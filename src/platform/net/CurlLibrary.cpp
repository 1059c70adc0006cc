#include "platform/net/CurlLibrary.h"

const CurlLibrary* CurlLibrary::get() {
    return SharedLibrary::table<CurlLibrary>(
        "libcurl.so.4", "the game stays offline", [](SharedLibrary& library, CurlLibrary& functions) {
            // Once, before any transfer: curl's global start is not safe beside running transfers.
            return true ZINTARO_CURL_FUNCTIONS(ZINTARO_BIND_FUNCTION) &&
                   functions.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        });
}
