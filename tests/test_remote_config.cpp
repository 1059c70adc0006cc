/*
 * Runs the game's ad scene against a local HTTP server and checks which configuration is in force
 * once the fetch has settled. A test registers routes, starts the server, builds a scene pointed
 * at it and then pumps frames, because fetches and downloads need both frames and real time to
 * finish. Results are read back from the ads, service and cross-promotion controllers, with
 * captured log lines telling one kind of failure from another. The server and the log are declared
 * before the scene in tests where workers may still use them, so that they are destroyed after it.
 * The decoder test needs no scene and works on encoded bytes alone.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/core/Log.h"
#include "platform/io/Json.h"
#include "platform/render/ImageDecoder.h"
#include "platform/render/Sprite.h"
#include "platform/store/StoreSystem.h"
#include "services/CrossPromotionController.h"
#include "services/ServiceController.h"
#include "test_ads_scene.h"
#include "test_http_server.h"

namespace {
// A w x h picture of one colour, encoded as PNG or JPEG by SDL_image.
std::string encodedPicture(int w, int h, bool jpeg) {
    // RGBA32 fixes the byte order as R, G, B, A on every machine. The fill 200, 40, 20, 255 is
    // therefore 0xC82814FF in the packed form the tests compare with.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 20, 255));
    // The process id keeps test programs running at the same time off each other's files. Within
    // one process the name is reused, which works because the file is removed before the function
    // returns.
    const std::string path = (std::filesystem::temp_directory_path() / ("zintaro-pic-" + std::to_string(getpid()) + (jpeg ? ".jpg" : ".png"))).string();
    if (jpeg) IMG_SaveJPG(s, path.c_str(), 90);
    else IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::filesystem::remove(path);
    return bytes.str();
}

// A PNG whose header claims w x h (the rest is a real small picture).
std::string pngClaiming(std::uint32_t w, std::uint32_t h) {
    std::string png = encodedPicture(4, 4, false);
    // A PNG stores its width at bytes 16 to 19 and its height at 20 to 23, highest byte first. For
    // 60000 (0xEA60) the shifts 24, 16, 8, 0 write 00 00 EA 60. The header's checksum is not
    // recomputed, so the result serves only to test refusals.
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<char>(w >> (24 - 8 * i));
        png[20 + i] = static_cast<char>(h >> (24 - 8 * i));
    }
    return png;
}

// The values differ from the built-in ones wherever a test must see that the record took effect:
// other banner and interstitial networks, and remoteAds 0, which is applied as mode 2. Network
// lists are one text with dashes between the tokens, in order.
std::string goodRecord(const std::string& iconUrl = "", const std::string& bannerUrl = "") {
    OrderedJsonNode r = {{"remoteAds", 0},          {"timeIntersitialDefault", 20}, {"timeIntersitialNext", 30},
                         {"timeIntersitialReplay", 40}, {"firstTime", 1},         {"banner", "IRON-APPLOVIN"},
                         {"intersitial", "VUNGLE-IRON"}, {"rewarded", "UNITY"},    {"enableCrossPromotion", 1},
                         {"iconUrl", iconUrl},      {"bannerUrl", bannerUrl},       {"androidApp", "com.example.other"},
                         {"menuShowIcon", 1},       {"endgameShowIcon", 0}};
    return Json::dump(r);
}

// The record goes in as a text holding JSON, not as a nested object, so it is dumped twice and its
// quotes are escaped. A nested object is refused, as the "record not a text" case shows.
std::string serviceDocument(const std::string& record) { return Json::dump(OrderedJsonNode{{"mobile_ads", record}}); }

std::vector<std::string> tokens(const std::vector<AdsNetworkController*>& list) {
    std::vector<std::string> out;
    for (auto* a : list) out.push_back(a->token());
    return out;
}

/// Runs frames (with a short real sleep each, for the worker) until `done` or 10 real seconds.
template <class Pred>
bool runUntil(AdsScene& s, Pred done) {
    // The steady clock does not jump when the system time is set, so the limit stays ten real
    // seconds.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < until) {
        s.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked once more after the loop, so a condition met by the last frame still counts and a
    // timeout returns false.
    return done();
}

using Tokens = std::vector<std::string>;

struct RemoteScene : AdsScene {
    explicit RemoteScene(const std::string& url, bool fileUrl = false) {
        // The overrides are set after the AdsScene base is built but before the test runs its
        // first frame. A test that wants another value must set it in that same gap.
        GameSettings::setOverride(fileUrl ? "configFileUrl" : "remoteConfigUrl", url);
        // One second lets the server that never answers fail well inside the ten seconds runUntil
        // allows.
        GameSettings::setOverride("configTimeoutSeconds", "1");
        if (fileUrl) GameSettings::setOverride("configFileWithoutNetwork", "1");
    }
    bool settle() {
        // runUntil looks at its condition before running anything, so this guarantees at least one
        // frame before the settled flag is read.
        frame();
        return runUntil(*this, [] { return ServiceController::instance->configurationSettled(); });
    }
    void expectBuiltInConfiguration() {
        EXPECT_EQ(tokens(ads->bannerAdsLit), (Tokens{"ADMOB", "APPLOVIN"}));
        EXPECT_EQ(tokens(ads->intersitialAds), (Tokens{"FAN", "ADMOB", "UNITY"}));
        EXPECT_EQ(AdsController::RemoteAds(), 1);
        // The count catches a record that was applied but happened to hold the same values as the
        // defaults.
        EXPECT_EQ(ServiceController::instance->appliedCount(), 0);
    }
};
}  // namespace

TEST(RemoteConfig, AGoodConfigurationIsAppliedOnTheMainThread) {
    TestHttpServer srv;
    srv.text("/icon.png", encodedPicture(64, 32, false), 200, "image/png");
    srv.text("/banner.jpg", encodedPicture(96, 24, true), 200, "image/jpeg");
    srv.start();
    // Added after start() because the record contains addresses taken from the running server. The
    // scene that asks for it is created later still.
    srv.text("/config", serviceDocument(goodRecord(srv.url("/icon.png"), srv.url("/banner.jpg"))));
    LogCapture log;  // outlives the scene, whose end joins the download workers that log
    RemoteScene s(srv.url("/config"));
    ASSERT_TRUE(s.settle());
    EXPECT_TRUE(log.contains("Fetching data..."));
    EXPECT_TRUE(log.contains("Fetch completed successfully!"));
    EXPECT_TRUE(log.contains("thanh cong roi"));
    EXPECT_EQ(tokens(s.ads->bannerAdsLit), (Tokens{"IRON", "APPLOVIN"}));
    EXPECT_EQ(tokens(s.ads->intersitialAds), (Tokens{"VUNGLE", "IRON"}));
    EXPECT_EQ(tokens(s.ads->rewardedAds), (Tokens{"UNITY"}));
    EXPECT_EQ(AdsController::RemoteAds(), 2) << "0 selects the next/replay mode";
    EXPECT_FLOAT_EQ(AdsController::TimeShowAdReplay(), 40);
    EXPECT_EQ(AdsController::OpenAdsOnAwake(), 1);
    auto* promo = CrossPromotionController::instance;
    EXPECT_TRUE(promo->EnableCrossPromotion);
    EXPECT_EQ(CrossPromotionController::AndroidAppPackage(), "com.example.other");
    EXPECT_EQ(CrossPromotionController::EnableIconOnMenu(), 1);
    EXPECT_EQ(CrossPromotionController::EnableIconOnEndgame(), 0);
    // A settled configuration says nothing about the pictures, which download on their own. The
    // sprites may only be looked at when no download is in flight.
    ASSERT_TRUE(runUntil(s, [promo] { return promo->downloadsInFlight() == 0; }));
    ASSERT_NE(promo->appIcon, nullptr);
    ASSERT_NE(promo->appBanner, nullptr);
    EXPECT_EQ(promo->appIcon->image.width, 64);
    EXPECT_EQ(promo->appIcon->image.height, 32);
    // Only the PNG is checked for its exact colour; JPEG is lossy, so for the banner the size has
    // to do.
    EXPECT_EQ(promo->appIcon->image.at(10, 10), 0xC82814FFu);
    EXPECT_EQ(promo->appBanner->image.width, 96);
}

TEST(RemoteConfig, HostileAnswersLeaveTheConfigurationInForce) {
    struct Case {
        const char* name;
        std::function<void(TestHttpServer&)> route;
        // Part of the message expected for this refusal. Without it a case would pass for any
        // failure at all, since every one leaves the same configuration behind.
        const char* logLine;
    };
    // 100,000 nested arrays would exhaust the stack of a parser that recurses without a limit. The
    // text is tried both as the whole document and as the record inside it.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // In the size case 10u << 20 is 10,485,760 bytes, ten times the limit of 1,048,576 named in
    // its message.
    const Case cases[] = {
        {"throttled", [](TestHttpServer& srv) {
             srv.server.Get("/config", [](const httplib::Request&, httplib::Response& res) {
                 res.status = 429;
                 res.set_header("Retry-After", "120");
             });
         }, "Fetch throttled until "},
        {"missing", [](TestHttpServer& srv) { srv.text("/config", "", 404); }, "Fetch failed for unknown reason (HTTP status 404)"},
        {"never answers", [](TestHttpServer& srv) { srv.stall("/config"); }, "Fetch encountered an error."},
        {"10 MB", [](TestHttpServer& srv) { srv.text("/config", std::string(10u << 20, ' ')); }, "body larger than 1048576 bytes"},
        {"redirect loop", [](TestHttpServer& srv) {
             // Each answer points back to the same path, so only the client's own limit ends the
             // chain. The address is asked for inside the handler, when the server is already
             // running.
             srv.server.Get("/config", [&srv](const httplib::Request&, httplib::Response& res) { res.set_redirect(srv.url("/config")); });
         }, "more than 3 redirects"},
        {"deep JSON document", [deep](TestHttpServer& srv) { srv.text("/config", deep); }, "no text value \"mobile_ads\""},
        {"deep JSON record", [deep](TestHttpServer& srv) { srv.text("/config", serviceDocument(deep)); }, "\"mobile_ads\" refused: not valid JSON"},
        {"wrong types", [](TestHttpServer& srv) {
             // The banner value is valid and only remoteAds is wrong. If fields were applied one
             // by one, the banner list would become ADMOB alone; it must stay ADMOB, APPLOVIN, so
             // a record counts as a whole or not at all.
             srv.text("/config", serviceDocument("{\"banner\":\"ADMOB\",\"remoteAds\":\"2\"}"));
         }, "\"remoteAds\" is not a whole number"},
        {"wrong types 2", [](TestHttpServer& srv) {
             srv.text("/config", serviceDocument("{\"banner\":[\"ADMOB\"]}"));
         }, "\"banner\" is not a text"},
        {"record not a text", [](TestHttpServer& srv) { srv.text("/config", "{\"mobile_ads\":{\"banner\":\"IRON\"}}"); },
         "no text value \"mobile_ads\""},
        {"negative gap", [](TestHttpServer& srv) {
             // -5 is a proper whole number, so it passes the type check and only the range check
             // can refuse it.
             srv.text("/config", serviceDocument("{\"timeIntersitialDefault\":-5}"));
         }, "out of range"},
    };
    for (const Case& c : cases) {
        TestHttpServer srv;
        c.route(srv);
        srv.start();
        LogCapture log;
        RemoteScene s(srv.url("/config"));
        // A failed fetch must settle too, or a game waiting for the configuration would wait for
        // good.
        ASSERT_TRUE(s.settle()) << c.name;
        EXPECT_TRUE(log.contains(c.logLine)) << c.name;
        s.expectBuiltInConfiguration();
        s.frame(5);  // the game runs on
        EXPECT_TRUE(AdsController::instance) << c.name;
    }
}

TEST(RemoteConfig, AThrottledServiceIsNotAskedAgainBeforeItsTime) {
    TestHttpServer srv;
    srv.server.Get("/config", [](const httplib::Request&, httplib::Response& res) {
        res.status = 429;
        res.set_header("Retry-After", "3600");
    });
    srv.start();
    RemoteScene s(srv.url("/config"));
    ASSERT_TRUE(s.settle());
    // The server asked for 3600 seconds; the 100 seconds of slack cover the time the test itself
    // takes.
    EXPECT_GT(ServiceController::instance->throttledUntil(), std::time(nullptr) + 3500);
    s.frame();
    // A missing entry reads as 0, which cannot equal an end just shown to lie in the future, so
    // this also proves the value was stored.
    EXPECT_EQ(StoreSystem::current().getInt("RemoteConfigThrottledUntil").value_or(0), ServiceController::instance->throttledUntil());
    const int asked = srv.requests;
    // Started after the first fetch, so the line found below can only come from the second call.
    // No frame runs in between: the refusal is logged by the call itself.
    LogCapture log;
    ServiceController::instance->FetchDataAsync();
    EXPECT_TRUE(log.contains("Fetch throttled until "));
    s.settle();
    EXPECT_EQ(srv.requests, asked);
}

TEST(RemoteConfig, ThePlainFileOnAWebServerIsAppliedToo) {
    TestHttpServer srv;
    // Here the file is the bare record, without the "mobile_ads" wrapper the service document has.
    srv.text("/ads.json", goodRecord());
    srv.start();
    RemoteScene s(srv.url("/ads.json"), true);
    ASSERT_TRUE(s.settle());
    EXPECT_EQ(tokens(s.ads->bannerAdsLit), (Tokens{"IRON", "APPLOVIN"}));
    EXPECT_EQ(ServiceController::instance->appliedCount(), 1);
}

TEST(RemoteConfig, TheWebFileWaitsForAConnection) {
    TestHttpServer srv;
    srv.text("/ads.json", goodRecord());
    srv.start();
    RemoteScene s(srv.url("/ads.json"), true);
    // Takes back the "1" set by the RemoteScene constructor, before any frame of this test has
    // run.
    GameSettings::setOverride("configFileWithoutNetwork", "0");
    s.online(false);
    LogCapture log;
    s.frame();
    EXPECT_TRUE(log.contains("Not Reachable."));
    s.run(25);
    EXPECT_EQ(srv.requests, 0);
    // Waiting for a connection is not a failure: unlike a refused answer, it leaves the
    // configuration unsettled.
    EXPECT_FALSE(ServiceController::instance->configurationSettled());
    s.online(true);
    s.run(10);
    ASSERT_TRUE(s.settle());
    EXPECT_EQ(ServiceController::instance->appliedCount(), 1);
}

TEST(RemoteConfig, NoAddressMeansTheBuiltInDefaultsQuietly) {
    AdsScene s;
    LogCapture log;
    s.frame(3);
    EXPECT_TRUE(ServiceController::instance->configurationSettled());
    EXPECT_FALSE(log.contains("Fetching data..."));
    // "rror" matches both "Error" and "error".
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find("rror"), std::string::npos) << line;
}

TEST(RemoteConfig, ALocalResourceCanCarryTheConfiguration) {
    AdsScene s;
    s.frame();
    ServiceController::instance->LoadJsonLocal("AdsConfig");
    // The networks checked next are also the built-in ones, so this count is what proves that the
    // resource was applied.
    EXPECT_EQ(ServiceController::instance->appliedCount(), 1);
    EXPECT_EQ(tokens(s.ads->intersitialAds), (Tokens{"FAN", "ADMOB", "UNITY"}));
}

TEST(CrossPromotion, APictureClaimingAHugeSizeIsRefusedBeforeDecoding) {
    TestHttpServer srv;
    // At four bytes a pixel, 60000 x 60000 would take 14.4 billion bytes, which is why the size
    // must be judged from the header.
    srv.text("/huge.png", pngClaiming(60000, 60000), 200, "image/png");
    srv.start();
    LogCapture log;
    AdsScene s;
    s.frame();
    auto* promo = CrossPromotionController::instance;
    // The picture is fetched although cross promotion ends up disabled: the switch does not hold
    // back the download.
    promo->SetUrl(srv.url("/huge.png"), "", "", "", "", "", 0, 0, 0, 0, 0, 0, 2);
    EXPECT_FALSE(promo->EnableCrossPromotion) << "only 1 enables it";
    ASSERT_TRUE(runUntil(s, [promo] { return promo->downloadsInFlight() == 0; }));
    EXPECT_TRUE(log.contains("picture of 60000x60000 refused"));
    ASSERT_NE(promo->appIcon, nullptr) << "the callback runs all the same";
    EXPECT_EQ(promo->appIcon->image.width, 1);
    EXPECT_EQ(promo->appBanner, nullptr) << "an empty address starts nothing";
}

TEST(ImageDecoder, ReadsSizesFromHeadersAndRefusesBeforeDecoding) {
    EXPECT_EQ(ImageDecoder::headerSize(encodedPicture(5, 7, false))->width, 5);
    EXPECT_EQ(ImageDecoder::headerSize(encodedPicture(5, 7, true))->height, 7);
    EXPECT_FALSE(ImageDecoder::headerSize("GIF89a......................"));
    // A JPEG start marker with nothing after it: the search for the size must stop at the end of
    // the data. The length is given so that exactly three bytes are passed.
    EXPECT_FALSE(ImageDecoder::headerSize(std::string("\xFF\xD8\xFF", 3)));
    std::string error;
    // 4097 x 4 is only 16,388 pixels, so it is the length of one side that gets this picture
    // refused, not its area.
    EXPECT_FALSE(ImageDecoder::decode(pngClaiming(4097, 4), error));
    EXPECT_NE(error.find("refused"), std::string::npos);
    EXPECT_FALSE(ImageDecoder::decode(pngClaiming(8, 8), error)) << "the header must match the pixels";
    auto ok = ImageDecoder::decode(encodedPicture(3, 2, false), error);
    ASSERT_TRUE(ok) << error;
    // (2, 1) is the last pixel of a 3 x 2 picture, so the whole of it must have been decoded.
    EXPECT_EQ(ok->at(2, 1), 0xC82814FFu);
}

TEST(RemoteConfig, SetUpAdsMapsTheModeAndMissingKeys) {
    struct Case {
        int remoteAds;
        int mode;
    };
    AdsScene s;
    s.frame();
    // Only 1 is kept as it is. Every other value tried, zero and negative ones included, becomes
    // 2, and parsing lets -7 through to get there.
    for (Case c : {Case{1, 1}, Case{0, 2}, Case{3, 2}, Case{2, 2}, Case{-7, 2}}) {
        std::string error;
        auto data = FileData::parse("{\"remoteAds\":" + std::to_string(c.remoteAds) + ",\"intersitial\":\"FAN\"}", error);
        ASSERT_TRUE(data) << error;
        ServiceController::instance->SetUpAds(*data);
        EXPECT_EQ(AdsController::RemoteAds(), c.mode) << c.remoteAds;
        EXPECT_EQ(data->remoteAds, c.mode) << "the record is updated too";
        // The scene starts with banner networks of its own, so a missing key empties the list
        // instead of leaving the old one.
        EXPECT_TRUE(s.ads->bannerAdsLit.empty()) << "no \"banner\": no banner networks";
        EXPECT_FLOAT_EQ(AdsController::TimeShowAdDefault(), 0) << "missing numbers read as 0";
    }
}

TEST(RemoteConfig, ThrottlingOutlivesARestart) {
    TestHttpServer srv;
    srv.text("/config", serviceDocument(goodRecord()));
    srv.start();
    const long long now = static_cast<long long>(std::time(nullptr));
    struct Case {
        long long storedEnd;
        bool fetched;
    };
    // An end 600 seconds ahead is obeyed and one 5 seconds ago has run out. One ten days ahead is
    // not believed, so a wrong stored time cannot shut off fetching for that long.
    for (Case c : {Case{now + 600, false}, Case{now - 5, true}, Case{now + 10 * 24 * 3600, true}}) {
        LogCapture log;
        RemoteScene s(srv.url("/config"));
        // Must be stored before settle(), whose first frame can already start the fetch.
        StoreSystem::current().setInt("RemoteConfigThrottledUntil", static_cast<std::int32_t>(c.storedEnd));
        // One server serves all three rounds and its counter keeps growing, so only the difference
        // belongs to this round.
        const int before = srv.requests;
        ASSERT_TRUE(s.settle());
        EXPECT_EQ(srv.requests - before, c.fetched ? 1 : 0) << c.storedEnd - now;
        EXPECT_EQ(log.contains("Fetch throttled until "), !c.fetched);
        EXPECT_EQ(ServiceController::instance->appliedCount(), c.fetched ? 1 : 0);
    }
}
