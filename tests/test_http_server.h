#pragma once
// A local HTTP server for network tests: cpp-httplib on 127.0.0.1 only, on a free port, serving
// the routes a test sets. Its work is bounded: at most maxRequests answers (later ones get 503),
// and a handler that stalls (a server that never answers) wakes at least every 10 ms and gives up
// when the server stops or after stallLimit.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

struct TestHttpServer {
    static constexpr int maxRequests = 64;
    static constexpr auto stallLimit = std::chrono::seconds(20);

    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::atomic<int> requests{0};
    std::atomic<bool> stopping{false};

    TestHttpServer() {
        server.set_keep_alive_max_count(1);
        server.set_pre_routing_handler([this](const httplib::Request&, httplib::Response& res) {
            if (++requests <= maxRequests) return httplib::Server::HandlerResponse::Unhandled;
            res.status = 503;
            return httplib::Server::HandlerResponse::Handled;
        });
    }
    ~TestHttpServer() { stop(); }

    /// Binds and serves; call after the routes are set.
    void start() {
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        for (int i = 0; i < 500 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    void stop() {
        stopping = true;
        server.stop();
        if (thread.joinable()) thread.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    void text(const std::string& path, std::string body, int status = 200, std::string type = "application/json") {
        server.Get(path, [body = std::move(body), status, type = std::move(type)](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, type.c_str());
        });
    }
    /// A handler that answers nothing until the server stops (or stallLimit passes).
    void stall(const std::string& path) {
        server.Get(path, [this](const httplib::Request&, httplib::Response& res) {
            const auto until = std::chrono::steady_clock::now() + stallLimit;
            while (!stopping && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.status = 504;
        });
    }
};
