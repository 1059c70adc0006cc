/*
 * Exercises HttpClient over real sockets on the loopback interface, so no outside network is
 * needed. Apart from the address check, a test sets its routes on a TestHttpServer and then calls
 * start(), because url() is only useful once start() has obtained a port. Most tests then use the
 * blocking HttpClient::fetch and inspect the returned HttpResponse. The last two go through the
 * client belonging to an Engine, whose callbacks are delivered while frames run.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/core/Engine.h"
#include "platform/net/HttpClient.h"
#include "test_http_server.h"

// The scheme is matched without regard to case, and plain http passes only for a loopback host, in
// name, IPv4 or bracketed IPv6 form. An address without a scheme is refused even when its host is
// loopback.
TEST(HttpClient, OnlyHttpsOrLoopbackHttpIsFetched) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://127.0.0.1/config.json", true},
        {"HTTPS://127.0.0.1:8443/a", true},
        {"http://127.0.0.1:8080/a", true},
        {"http://localhost/a", true},
        {"http://[::1]:99/a", true},
        {"http://192.0.2.1/a", false},
        {"ftp://127.0.0.1/a", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"", false},
        {"127.0.0.1/a", false},
    };
    for (const Case& c : cases) EXPECT_EQ(HttpClient::isAllowedAddress(c.url), c.allowed) << c.url;
}

TEST(HttpClient, FetchesABodyAndReportsStatusAndHeaders) {
    TestHttpServer srv;
    srv.text("/ok", "{\"a\":1}");
    srv.text("/missing", "nope", 404);
    srv.start();
    HttpRequest r;
    r.url = srv.url("/ok");
    HttpResponse ok = HttpClient::fetch(r);
    EXPECT_TRUE(ok.ok) << ok.error;
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, "{\"a\":1}");
    EXPECT_EQ(ok.headers["content-type"], "application/json");
    r.url = srv.url("/missing");
    // An HTTP error still fills in status, so a caller can tell a refusal by the server from a
    // request that got no answer.
    HttpResponse missing = HttpClient::fetch(r);
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.error, "HTTP status 404");
}

TEST(HttpClient, RefusesBodiesOverTheCapWhileReceiving) {
    TestHttpServer srv;
    srv.server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
        // Chunked: no length announced, the cap must hold on the bytes themselves.
        res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
            // The route offers 10 MiB in 64 KiB blocks, 160 in all. The 1 MiB cap set below equals
            // 16 blocks, so the 17th is the first to exceed it.
            if (offset >= 10u << 20) {
                sink.done();
                return true;
            }
            std::string block(64 * 1024, 'x');
            return sink.write(block.data(), block.size());
        });
    });
    srv.start();
    HttpRequest r;
    r.url = srv.url("/big");
    r.maxBytes = 1 << 20;
    HttpResponse big = HttpClient::fetch(r);
    EXPECT_FALSE(big.ok);
    EXPECT_EQ(big.error, "body larger than 1048576 bytes");
    // What arrived before the cap was hit is dropped, so a caller can't mistake a truncated body
    // for a whole one.
    EXPECT_TRUE(big.body.empty());
}

TEST(HttpClient, FollowsAtMostThreeRedirectsAndNeverToAnotherScheme) {
    TestHttpServer srv;
    // The target is built when a request arrives, not here: the port is still 0 until start()
    // runs.
    srv.server.Get("/loop", [&srv](const httplib::Request&, httplib::Response& res) { res.set_redirect(srv.url("/loop")); });
    srv.server.Get("/hop1", [&srv](const httplib::Request&, httplib::Response& res) { res.set_redirect(srv.url("/hop2")); });
    srv.server.Get("/hop2", [&srv](const httplib::Request&, httplib::Response& res) { res.set_redirect(srv.url("/end")); });
    srv.text("/end", "arrived");
    srv.server.Get("/ftp", [&srv](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("ftp://127.0.0.1:" + std::to_string(srv.port) + "/x");
    });
    srv.start();
    HttpRequest r;
    r.url = srv.url("/hop1");
    HttpResponse two = HttpClient::fetch(r);
    EXPECT_TRUE(two.ok) << two.error;
    EXPECT_EQ(two.body, "arrived");
    EXPECT_EQ(two.finalUrl, srv.url("/end"));
    // The hop test above has already been counted, so the loop is measured as a difference. It
    // costs the first request plus three followed redirects, 4 in total; the fourth redirect is
    // not followed.
    const int before = srv.requests;
    r.url = srv.url("/loop");
    HttpResponse loop = HttpClient::fetch(r);
    EXPECT_FALSE(loop.ok);
    EXPECT_EQ(loop.error, "more than 3 redirects");
    EXPECT_EQ(srv.requests - before, 4);
    r.url = srv.url("/ftp");
    HttpResponse ftp = HttpClient::fetch(r);
    EXPECT_FALSE(ftp.ok);
    // rfind with position 0 is a prefix test; the rest of the message may hold the port, which
    // changes from run to run.
    EXPECT_EQ(ftp.error.rfind("refused redirect to ftp://", 0), 0u) << ftp.error;
}

TEST(HttpClient, AServerThatNeverAnswersTimesOut) {
    TestHttpServer srv;
    srv.stall("/stall");
    srv.start();
    HttpRequest r;
    r.url = srv.url("/stall");
    // The route would stall for up to 20 s, so finishing within 5 s shows that the 300 ms limit
    // ended the wait, with ample slack for a slow machine.
    r.totalTimeoutMs = 300;
    const auto t0 = std::chrono::steady_clock::now();
    HttpResponse stalled = HttpClient::fetch(r);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_FALSE(stalled.ok);
    EXPECT_FALSE(stalled.error.empty());
    EXPECT_LT(took, 5.0);
}

TEST(HttpClient, AsyncResultsArriveOnTheMainThreadAtAFrameStart) {
    TestHttpServer srv;
    srv.text("/ok", "hello");
    srv.start();
    Engine engine;
    HttpClient& http = HttpClient::of(engine);
    std::string got;
    bool workerSaw = false;
    HttpRequest r;
    r.url = srv.url("/ok");
    http.get(r, [&](const HttpResponse& res) { got = res.body; }, [&](const HttpResponse& res) { workerSaw = res.ok; });
    EXPECT_EQ(http.pending(), 1u);
    // Frames can pass faster than the transfer, so each empty one is followed by a 2 ms sleep to
    // give the worker real time. The count of 500 keeps a lost result from hanging the test.
    for (int i = 0; i < 500 && got.empty(); ++i) {
        engine.runFrames(1);
        if (got.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(got, "hello");
    EXPECT_TRUE(workerSaw);
    EXPECT_EQ(http.pending(), 0u);
}

TEST(HttpClient, DestroyingTheClientCancelsWhatIsUnderWay) {
    TestHttpServer srv;
    srv.stall("/stall");
    srv.start();
    bool called = false;
    const auto t0 = std::chrono::steady_clock::now();
    {
        // The inner scope destroys the engine while the route still stalls, and the timing
        // includes that destructor. The server outlives it, so its own shutdown can't be what
        // releases the request.
        Engine engine;
        HttpRequest r;
        r.url = srv.url("/stall");
        HttpClient::of(engine).get(r, [&](const HttpResponse&) { called = true; });
        engine.runFrames(2);
    }
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_FALSE(called);
    EXPECT_LT(took, 5.0);
}
