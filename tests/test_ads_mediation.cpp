/*
 * Checks how the controller picks a network and when it lets an interstitial or banner appear.
 * SetAdsData turns dash-separated tokens into ordered lists, and a request takes the first network
 * in its list that has an ad. Interstitials also pass a tutorial check, a rule for the first
 * request of a run and a time gap; rewarded videos are not held back by the tutorial. Many tests
 * therefore spend one interstitial request first, so that the next is judged by the gap alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Log.h"
#include "platform/store/StoreSystem.h"
#include "test_ads_scene.h"

namespace {
std::vector<std::string> tokens(const std::vector<AdsNetworkController*>& list) {
    std::vector<std::string> out;
    for (auto* a : list) out.push_back(a->token());
    return out;
}
using Tokens = std::vector<std::string>;
}  // namespace

// These lists and gaps apply before any configuration arrives. The banner list holds other
// networks than the two full-screen lists.
TEST(AdsMediation, StartsWithTheBuiltInWaterfalls) {
    AdsScene s;
    EXPECT_EQ(tokens(s.ads->bannerAdsLit), (Tokens{"ADMOB", "APPLOVIN"}));
    EXPECT_EQ(tokens(s.ads->intersitialAds), (Tokens{"FAN", "ADMOB", "UNITY"}));
    EXPECT_EQ(tokens(s.ads->rewardedAds), (Tokens{"FAN", "ADMOB", "UNITY"}));
    EXPECT_EQ(AdsController::RemoteAds(), 1);
    EXPECT_FLOAT_EQ(AdsController::TimeShowAdDefault(), 10);
    EXPECT_FLOAT_EQ(AdsController::TimeShowAdReplay(), 15);
}

TEST(AdsMediation, ConfigurationTokensBuildTheWaterfalls) {
    struct Case {
        const char* value;
        Tokens banner, other;
    };
    // The rows cover the parsing rules: unknown tokens and empty segments are skipped, duplicates
    // are kept, and order is preserved. UNITY and VUNGLE are left out of the banner list, so
    // "VUNGLE-UNITY" gives no banner network at all.
    const Case cases[] = {
        {"FAN-ADMOB-UNITY", {"FAN", "ADMOB"}, {"FAN", "ADMOB", "UNITY"}},
        {"VUNGLE-UNITY", {}, {"VUNGLE", "UNITY"}},
        {"admob-ADMOB", {"ADMOB"}, {"ADMOB"}},  // tokens are case-sensitive
        {"IRON-IRON", {"IRON", "IRON"}, {"IRON", "IRON"}},
        {"ADCOLONY-CHARTBOOST-TAPJOY-APPLOVIN", {"APPLOVIN"}, {"APPLOVIN"}},
        {"", {}, {}},
        {"-FAN--", {"FAN"}, {"FAN"}},
    };
    AdsScene s;
    for (const Case& c : cases) {
        // The same scene serves all rows, so each call must replace the lists; appending would
        // carry tokens over from the row before.
        s.ads->SetAdsData(c.value, c.value, c.value, 1, 10, 10, 15, 0);
        EXPECT_EQ(tokens(s.ads->bannerAdsLit), c.banner) << c.value;
        EXPECT_EQ(tokens(s.ads->intersitialAds), c.other) << c.value;
        EXPECT_EQ(tokens(s.ads->rewardedAds), c.other) << c.value;
    }
}

// The values differ from the defaults and from each other (12.5, 7 and 9), so swapped arguments
// would show. The two seconds before the call move the clock away from zero, which makes the stamp
// in lastTimeShowAds meaningful.
TEST(AdsMediation, SetAdsDataStoresTheSettingsAndRestartsTheClock) {
    AdsScene s;
    s.run(2);
    LogCapture log;
    s.ads->SetAdsData("ADMOB", "FAN", "UNITY", 2, 12.5f, 7, 9, 1);
    EXPECT_EQ(AdsController::RemoteAds(), 2);
    EXPECT_FLOAT_EQ(AdsController::TimeShowAdDefault(), 12.5f);
    EXPECT_FLOAT_EQ(AdsController::TimeShowAdNext(), 7);
    EXPECT_FLOAT_EQ(AdsController::TimeShowAdReplay(), 9);
    EXPECT_EQ(AdsController::OpenAdsOnAwake(), 1);
    EXPECT_NEAR(s.ads->lastTimeShowAds, Time::time, 1e-9);
    EXPECT_TRUE(log.contains("Banner all Networks :ADMOB"));
    EXPECT_TRUE(log.contains("Inter all Networks :FAN"));
    EXPECT_TRUE(log.contains("Reward all Networks :UNITY"));
    EXPECT_TRUE(s.ads->bannerisLoad);
}

// The gap is stored as text, and reading it has to cope with whatever is there. Text that is no
// number, an empty string, a negative value, nan and the huge 1e30 all give 10.
TEST(AdsMediation, ABadStoredGapReadsAsTheDefault) {
    AdsScene s;
    for (const char* bad : {"-3", "nan", "1e30", "ten", ""}) {
        StoreSystem::current().setString("TimeShowAdDefault", bad);
        EXPECT_FLOAT_EQ(AdsController::TimeShowAdDefault(), 10) << bad;
    }
}

// The refused interstitial still runs its follow-up once, since the game waits for that callback
// to move on. The rewarded video is allowed because the tutorial check covers interstitials only.
TEST(AdsMediation, BeforeTheTutorialNoInterstitialButRewardedVideos) {
    AdsScene s(false);
    s.run(2);
    AdCounts inter;
    EXPECT_FALSE(BridgeController::instance->ShowIntersitialAd(true, inter.onClosed()));
    EXPECT_EQ(inter.closed, 1);
    EXPECT_FALSE(AdsScene::adOnScreen());
    AdCounts video;
    EXPECT_TRUE(BridgeController::instance->ShowRewardedAd(video.onRewarded(), video.onClosed()));
    EXPECT_TRUE(AdsScene::adOnScreen());
}

// The first request is spent even when it shows nothing: with 0 it is refused and its follow-up
// runs at once, and the second request shows the ad. With 1 the first request shows it and the
// follow-up waits for the close.
TEST(AdsMediation, FirstRequestOfARunShowsNothingUnlessOpenAdsOnAwake) {
    for (int openOnAwake : {0, 1}) {
        AdsScene s;
        s.only("FAN", 1, openOnAwake);
        s.run(20);  // loaded, and past any gap
        AdCounts first;
        const bool shown = BridgeController::instance->ShowIntersitialAd(true, first.onClosed());
        EXPECT_EQ(shown, openOnAwake == 1);
        EXPECT_EQ(first.closed, openOnAwake == 1 ? 0 : 1) << "the follow-up runs at once when nothing shows";
        if (shown) {
            TestAd::instance->close();
            EXPECT_EQ(first.closed, 1);
            continue;
        }
        // The next request is judged by the gap, which has long passed.
        AdCounts second;
        EXPECT_TRUE(BridgeController::instance->ShowIntersitialAd(true, second.onClosed()));
        EXPECT_EQ(AdsScene::adTitle(), "Audience Network interstitial");
    }
}

// Works with the default gap of 10 s. At 9 s after the ad a request is refused; 300 frames at time
// scale 0 add nothing, so it is refused again; 1.1 s more makes 10.1 s and the ad shows.
TEST(AdsMediation, DefaultModeKeepsTheGapInGameTimeOnly) {
    AdsScene s;
    s.only("FAN");
    s.run(11);
    BridgeController::instance->ShowIntersitialAd(true, {});  // the run's first request
    ASSERT_TRUE(BridgeController::instance->ShowIntersitialAd(true, {}));
    TestAd::instance->close();
    s.run(2);  // the next ad loads
    s.run(7);  // 9 s after the ad
    AdCounts soon;
    EXPECT_FALSE(BridgeController::instance->ShowIntersitialAd(true, soon.onClosed()));
    EXPECT_EQ(soon.closed, 1);
    // Paused: real frames pass, game time does not.
    Time::timeScale = 0;
    for (int i = 0; i < 300; ++i) s.frame();
    // Time::timeScale is shared state, so it has to go back to 1 or game time would stay frozen
    // for the requests below.
    Time::timeScale = 1;
    EXPECT_FALSE(BridgeController::instance->ShowIntersitialAd(true, {}));
    s.run(1.1);
    EXPECT_TRUE(BridgeController::instance->ShowIntersitialAd(true, {}));
}

// In mode 2 the gap is not measured from the last ad. The second request is refused and starts a
// countdown of 10 s for next or 15 s for replay; requests at 9.5 s or 14.5 s fail, and 0.6 s later
// they pass. Showing the ad clears isCheckCountNext.
TEST(AdsMediation, NextReplayModeCountsDownFromTheFirstRequest) {
    for (bool isNext : {true, false}) {
        AdsScene s;
        s.only("FAN", 2);
        s.run(2);
        BridgeController::instance->ShowIntersitialAd(isNext, {});  // the run's first request
        AdCounts start;
        EXPECT_FALSE(BridgeController::instance->ShowIntersitialAd(isNext, start.onClosed()));
        EXPECT_EQ(start.closed, 1);
        EXPECT_TRUE(s.ads->isCheckCountNext);
        EXPECT_FLOAT_EQ(s.ads->timeShowAdsFinal, isNext ? 10 : 15);
        s.run(isNext ? 9.5 : 14.5);
        EXPECT_FALSE(BridgeController::instance->ShowIntersitialAd(isNext, {}));
        s.run(0.6);
        EXPECT_TRUE(BridgeController::instance->ShowIntersitialAd(isNext, {}));
        EXPECT_FALSE(s.ads->isCheckCountNext);
    }
}

TEST(AdsMediation, NoNetworkWithAnAdRunsTheFollowUpAtOnce) {
    AdsScene s;
    s.only("VUNGLE");
    s.frame();  // before any load finished
    BridgeController::instance->ShowIntersitialAd(true, {});
    // Puts the last ad far in the past, so the gap cannot be the reason for the refusal; only the
    // unfinished loads are.
    s.ads->lastTimeShowAds = -100;
    AdCounts c;
    EXPECT_FALSE(BridgeController::instance->ShowIntersitialAd(true, c.onClosed()));
    EXPECT_EQ(c.closed, 1);
    AdCounts video;
    EXPECT_FALSE(BridgeController::instance->ShowRewardedAd(video.onRewarded(), video.onClosed()));
    // Unlike an interstitial, a refused rewarded video runs no callback, so the caller has to act
    // on the false result.
    EXPECT_EQ(video.rewarded + video.closed, 0);
}

TEST(AdsMediation, TheWaterfallAsksTheNextNetworkWhenOneHasNoAd) {
    AdsScene s;
    s.ads->FacebookAudienceNetwork()->sdkSettings.failLoads = true;
    // A gap of 0 and a final 1 remove the timing rules, so the outcome depends only on which
    // network has an ad.
    s.ads->SetAdsData("ADMOB", "FAN-UNITY", "FAN-UNITY", 1, 0, 10, 15, 1);
    s.run(2);
    EXPECT_TRUE(BridgeController::instance->ShowIntersitialAd(true, {}));
    EXPECT_EQ(AdsScene::adTitle(), "Unity Ads interstitial");
}

// For four networks a watched video restarts the interstitial clock, so a request about 2 s later
// is refused. For FAN and VUNGLE the clock keeps running from before, about 14 s by then, which
// passes the 10 s gap.
TEST(AdsMediation, ACompletedVideoThroughARestartingNetworkDelaysTheNextInterstitial) {
    struct Case {
        const char* token;
        bool restarts;
    };
    for (const Case& c : {Case{"UNITY", true}, Case{"IRON", true}, Case{"APPLOVIN", true}, Case{"ADMOB", true},
                          Case{"FAN", false}, Case{"VUNGLE", false}}) {
        AdsScene s;
        s.only(c.token);
        s.run(12);
        BridgeController::instance->ShowIntersitialAd(true, {});  // first request of the run
        AdCounts video;
        ASSERT_TRUE(BridgeController::instance->ShowRewardedAd(video.onRewarded(), video.onClosed())) << c.token;
        TestAd::instance->watchToEnd();
        s.frame(2);
        EXPECT_EQ(video.rewarded, 1) << c.token;
        s.run(2);
        AdCounts inter;
        EXPECT_EQ(BridgeController::instance->ShowIntersitialAd(true, inter.onClosed()), !c.restarts) << c.token;
    }
}

TEST(AdsMediation, BannerShowsAtTheBottomOnlyAfterTheTutorial) {
    for (bool done : {false, true}) {
        AdsScene s(done);
        s.only("ADMOB");
        // The first banner attempt falls between 4.5 s and 5.5 s, so the checks on either side
        // bracket it.
        s.run(4.5);
        EXPECT_FALSE(TestBanner::instance->isShowing());
        s.run(1);
        EXPECT_EQ(TestBanner::instance->isShowing(), done);
        if (done) {
            EXPECT_EQ(TestBanner::instance->currentNetwork(), "AdMob");
        }
        EXPECT_EQ(AdsController::isBannerShowed, done);
    }
}

TEST(AdsMediation, AFailingBannerNetworkHandsOverToTheNext) {
    AdsScene s;
    s.ads->Admob()->sdkSettings.failLoads = true;
    s.ads->SetAdsData("ADMOB-IRON", "FAN", "FAN", 1, 10, 10, 15, 0);
    s.run(6);
    // index counts from zero, so 1 means the second token, IRON, after ADMOB failed.
    EXPECT_EQ(s.ads->index, 1);
    EXPECT_EQ(TestBanner::instance->currentNetwork(), "ironSource");
}

TEST(AdsMediation, ABannerThatIsNotUpIsTriedAgainTenSecondsLater) {
    AdsScene s;
    // Eight seconds is later than the first attempt at about 5 s but earlier than the repeat ten
    // seconds after it, so only the repeat finds a loaded banner.
    s.ads->Admob()->sdkSettings.loadDelay = 8;
    s.only("ADMOB");
    s.run(6);
    EXPECT_FALSE(TestBanner::instance->isShowing()) << "not loaded at the first attempt";
    EXPECT_FALSE(AdsController::isBannerShowed);
    s.run(10);
    EXPECT_TRUE(TestBanner::instance->isShowing());
}

TEST(AdsMediation, BannerWaitsOfflineAndHidesOnRequest) {
    AdsScene s;
    s.only("ADMOB");
    s.online(false);
    // Eight seconds would be enough for the first attempt if the device were online.
    s.run(8);
    EXPECT_FALSE(TestBanner::instance->isShowing());
    s.online(true);
    s.run(6);
    ASSERT_TRUE(TestBanner::instance->isShowing());
    BridgeController::instance->HideBanner();
    EXPECT_FALSE(TestBanner::instance->isShowing());
    EXPECT_TRUE(s.ads->isHideBanner);
    BridgeController::instance->ShowBanner();
    // No time passes between the call and this check: the banner stayed loaded while hidden, so it
    // returns at once.
    EXPECT_TRUE(TestBanner::instance->isShowing());
}
