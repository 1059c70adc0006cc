#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/net/HttpRequest.h"

/// HTTP GET over libcurl, each request on a worker thread of its own, so no frame ever waits on
/// the network. A request's `onWorker` (optional) runs on its worker thread as soon as the answer
/// is in; `onMain` runs on the main thread at the start of a later frame. Owned by the Engine as
/// a system (reach it through HttpClient::of); destroying it cancels what is under way, joins the
/// workers and drops the main-thread callbacks not yet run.
class HttpClient : public EngineSystem {
public:
    using MainCallback = std::function<void(const HttpResponse&)>;
    using WorkerCallback = std::function<void(const HttpResponse&)>;

    HttpClient();
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    static HttpClient& of(Engine& engine);

    /// Starts a GET. Returns at once.
    void get(HttpRequest request, MainCallback onMain, WorkerCallback onWorker = {});
    /// Requests started and not yet handed to the main thread.
    std::size_t pending() const;

    void frameBegin() override;

    /// The blocking fetch the workers run; `cancel` (may be null) aborts it when set.
    static HttpResponse fetch(const HttpRequest& request, const std::atomic<bool>* cancel = nullptr);
    /// https anywhere; http only to the loopback host.
    static bool isAllowedAddress(const std::string& url);

private:
    struct Job {
        std::thread thread;
        std::atomic<bool> done{false};
        HttpResponse response;
        MainCallback onMain;
    };
    std::list<Job> jobs;  // stable addresses for the workers
    std::atomic<bool> cancelAll{false};
};
