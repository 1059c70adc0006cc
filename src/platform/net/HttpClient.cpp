/*
 * Runs each GET on its own thread and hands the answer to whichever thread calls frameBegin().
 * get() adds a Job, its worker fills the response through fetch() and sets `done`, and
 * frameBegin() then joins the worker, removes the Job and runs the callback. fetch() follows
 * redirects itself, one curl transfer per hop, with every address checked and all hops sharing one
 * deadline. The curl callbacks write into the response through a Transfer on fetch()'s stack, and
 * cancelAll reaches running transfers through onProgress().
 */
#include "platform/net/HttpClient.h"


#include <algorithm>
#include <cctype>
#include <chrono>

#include "platform/core/Log.h"
#include "platform/net/CurlLibrary.h"

namespace {
// Surplus headers and the tail of an overlong header line are dropped silently, while an overlong
// URL is refused.
constexpr std::size_t maxHeaders = 64;
constexpr std::size_t maxHeaderLine = 8192;
constexpr std::size_t maxUrlLength = 2048;

std::string lower(std::string s) {
    // The parameter is unsigned char because std::tolower is undefined for negative values.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// What the curl callbacks get as their user pointer. It must outlive easy_perform(), and each hop
// makes a fresh one.
struct Transfer {
    HttpResponse* response;
    std::size_t maxBytes;
    bool overflow = false;
    const std::atomic<bool>* cancel;
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // MAXFILESIZE is not checked for chunked bodies: the cap is enforced here, as bytes arrive.
    if (t->response->body.size() + n > t->maxBytes) {
        t->overflow = true;
        // Taking fewer bytes than offered makes curl abort the transfer. The flag lets fetch()
        // name the real reason in place of curl's general write error.
        return 0;
    }
    t->response->body.append(data, n);
    return n;
}

std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // curl's buffer is not null-terminated, hence the explicit length. Even for a shortened line
    // the full n is returned, since a smaller count would abort the transfer.
    std::string line(data, std::min(n, maxHeaderLine));
    if (line.rfind("HTTP/", 0) == 0) {
        t->response->headers.clear();  // a new answer (after a 100 Continue, say)
        return n;
    }
    const auto colon = line.find(':');
    if (colon == std::string::npos || t->response->headers.size() >= maxHeaders) return n;
    std::string value = line.substr(colon + 1);
    const auto b = value.find_first_not_of(" \t");
    const auto e = value.find_last_not_of(" \t\r\n");
    value = b == std::string::npos ? "" : value.substr(b, e - b + 1);
    // Names are stored in lower case, so a lookup does not depend on the server's spelling. A
    // repeated header keeps its last value.
    t->response->headers[lower(line.substr(0, colon))] = value;
    return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    // A non-zero result makes curl abort; with a null `cancel` the transfer cannot be cancelled.
    return t->cancel && t->cancel->load() ? 1 : 0;
}

struct UrlParts {
    std::string scheme, host;
};

bool parseUrl(const std::string& url, UrlParts& out) {
    const CurlLibrary* libcurl = CurlLibrary::get();
    if (!libcurl || url.empty() || url.size() > maxUrlLength) return false;
    CURLU* u = libcurl->url();
    if (!u) return false;
    // With no flags set curl does not guess a scheme, so an address written without one fails
    // here.
    bool good = libcurl->url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    // Both start null so that the frees below are valid whichever step failed.
    char* scheme = nullptr;
    char* host = nullptr;
    good = good && libcurl->url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK;
    good = good && libcurl->url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK;
    if (good) {
        out.scheme = lower(scheme);
        out.host = lower(host);
    }
    libcurl->free(scheme);
    libcurl->free(host);
    libcurl->url_cleanup(u);
    return good;
}

// The host is compared whole, and curl returns an IPv6 host with its brackets.
bool isLoopbackHost(const std::string& host) { return host == "127.0.0.1" || host == "localhost" || host == "[::1]"; }

}  // namespace

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    // Set before the joins so that running transfers abort early. The jobs must stay alive until
    // then, because the workers write into them.
    cancelAll = true;
    for (Job& j : jobs)
        if (j.thread.joinable()) j.thread.join();
}

HttpClient& HttpClient::of(Engine& engine) {
    return engine.systemOrAdd<HttpClient>();
}

bool HttpClient::isAllowedAddress(const std::string& url) {
    UrlParts parts;
    if (!parseUrl(url, parts)) return false;
    if (parts.scheme == "https") return !parts.host.empty();
    return parts.scheme == "http" && isLoopbackHost(parts.host);
}

void HttpClient::get(HttpRequest request, MainCallback onMain, WorkerCallback onWorker) {
    // The worker keeps a reference to this list element, which adding or erasing other jobs leaves
    // valid. onMain is set before the thread starts, and the worker never touches the list itself.
    Job& job = jobs.emplace_back();
    job.onMain = std::move(onMain);
    job.thread = std::thread([this, &job, request = std::move(request), onWorker = std::move(onWorker)] {
        job.response = fetch(request, &cancelAll);
        if (onWorker) {
            // An exception leaving a thread's function would end the whole process.
            try {
                onWorker(job.response);
            } catch (const std::exception& e) {
                Log::error(std::string("http worker callback failed: ") + e.what());
            }
        }
        // Last access to the job by the worker. The release pairs with the acquire in
        // frameBegin(), which therefore sees the finished response.
        job.done.store(true, std::memory_order_release);
    });
}

std::size_t HttpClient::pending() const { return jobs.size(); }

void HttpClient::frameBegin() {
    for (auto it = jobs.begin(); it != jobs.end();) {
        if (!it->done.load(std::memory_order_acquire)) {
            ++it;
            continue;
        }
        it->thread.join();
        // Callback and response are moved out and the job erased first, so a callback may call
        // get() without disturbing the iterator, and pending() no longer counts this request.
        MainCallback callback = std::move(it->onMain);
        HttpResponse response = std::move(it->response);
        it = jobs.erase(it);
        if (callback) Log::guarded("http callback", [&] { callback(response); });
    }
}

HttpResponse HttpClient::fetch(const HttpRequest& request, const std::atomic<bool>* cancel) {
    using clock = std::chrono::steady_clock;
    HttpResponse response;
    const CurlLibrary* libcurl = CurlLibrary::get();
    if (!libcurl) {
        response.error = "no HTTP library (libcurl.so.4 could not be loaded)";
        return response;
    }
    // A request for 0 ms becomes 1, one for 60000 becomes 15000.
    const long totalMs = std::clamp(request.totalTimeoutMs, 1L, 15000L);
    // One deadline covers all hops: with 5000 ms in total and 3200 spent on the first, the second
    // gets 1800. The steady clock ignores changes to the system time.
    const auto deadline = clock::now() + std::chrono::milliseconds(totalMs);
    std::string url = request.url;
    for (int hop = 0;; ++hop) {
        UrlParts parts;
        // Redirect targets come back through this test, so an https answer cannot lead on to plain
        // http on another machine.
        if (!isAllowedAddress(url) || !parseUrl(url, parts)) {
            response.error = hop == 0 ? "refused address (https only; http only to this machine): " + url
                                      : "refused redirect to " + url;
            return response;
        }
        const long leftMs = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count());
        // Must be caught before the options are set: curl takes a timeout of 0 as no limit.
        if (leftMs <= 0) {
            response.error = "timed out after " + std::to_string(totalMs) + " ms";
            return response;
        }
        CURL* curl = libcurl->easy_init();
        if (!curl) {
            response.error = "cannot start a transfer";
            return response;
        }
        // The response is reused across hops, so what a redirect answer left in it has to go.
        response.body.clear();
        response.headers.clear();
        Transfer transfer{&response, request.maxBytes, false, cancel};
        libcurl->easy_setopt(curl, CURLOPT_URL, url.c_str());
        libcurl->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, parts.scheme == "https" ? "https" : "http");
        libcurl->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);  // followed here, each hop checked
        // Keeps curl from using signals for timeouts, which are unsuitable with several threads.
        libcurl->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        libcurl->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::min(request.connectTimeoutMs, leftMs));
        libcurl->easy_setopt(curl, CURLOPT_TIMEOUT_MS, leftMs);
        libcurl->easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
        libcurl->easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
        libcurl->easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
        libcurl->easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
        // Progress calls are off by default; without this onProgress() would never run and
        // cancelling would go unnoticed.
        libcurl->easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        libcurl->easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
        libcurl->easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
        libcurl->easy_setopt(curl, CURLOPT_USERAGENT, "Zintaro");
        const CURLcode code = libcurl->easy_perform(curl);
        long status = 0;
        libcurl->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        char* redirect = nullptr;
        libcurl->easy_getinfo(curl, CURLINFO_REDIRECT_URL, &redirect);
        // The string belongs to the handle, so it is copied before easy_cleanup() frees it.
        const std::string next = redirect ? redirect : "";
        libcurl->easy_cleanup(curl);
        response.status = status;
        response.finalUrl = url;
        if (code != CURLE_OK) {
            response.error = transfer.overflow ? "body larger than " + std::to_string(request.maxBytes) + " bytes"
                                               : std::string(libcurl->easy_strerror(code));
            response.body.clear();
            return response;
        }
        if (status >= 300 && status < 400 && !next.empty()) {
            // With maxRedirects 2, hops 0 and 1 may redirect and a redirect from hop 2 fails; with
            // 0 the first one fails.
            if (hop >= request.maxRedirects) {
                response.error = "more than " + std::to_string(request.maxRedirects) + " redirects";
                response.body.clear();
                return response;
            }
            url = next;
            continue;
        }
        response.ok = status >= 200 && status < 300;
        // Unlike the failures above, a bad status keeps the body, so the caller can read the
        // server's explanation.
        if (!response.ok) response.error = "HTTP status " + std::to_string(status);
        return response;
    }
}
