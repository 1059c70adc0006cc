#pragma once
#include <cstddef>
#include <map>
#include <string>

/// One GET request and its limits. Only https addresses are fetched; plain http only to the
/// loopback host (127.0.0.1, ::1, localhost), for local testing. Every redirect is checked by the
/// same rule.
struct HttpRequest {
    std::string url;
    std::size_t maxBytes = 1 << 20;  ///< a longer body fails the request (enforced while receiving)
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;     ///< for the whole request, redirects included; at most 15 s
    int maxRedirects = 3;
};

/// What a request gave. `ok` only for a complete body with a 2xx status.
struct HttpResponse {
    bool ok = false;
    long status = 0;                 ///< HTTP status, 0 when no answer came
    std::string body;
    std::string error;               ///< a line for the log when !ok
    std::map<std::string, std::string> headers;  ///< of the last answer, names in lower case
    std::string finalUrl;
};
