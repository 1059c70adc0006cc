/*
 * Plays ads through one network at a time and checks what the game hears: how often the reward and
 * close callbacks run, and in which frame. Most tests build a scene, limit it to one network, run
 * it long enough for a load, request an ad through BridgeController and end it through TestAd. The
 * rest feed an adapter messages or results directly, or change its settings or ids before the
 * loads run.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/Text.h"
#include "platform/ui/Button.h"
#include "test_ads_scene.h"

namespace {
// Shows one rewarded video through `token`'s network alone, ends it as `watched`, and returns
// what the game heard after `frames` more frames.
AdCounts rewardedThrough(AdsScene& s, const char* token, bool watched, int frames = 2) {
    // The two seconds that follow outlast the default load delay of one second, so a video is
    // ready when it is requested.
    s.only(token);
    s.run(2);
    AdCounts c;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and this
    // helper returns counts.
    EXPECT_TRUE(BridgeController::instance->ShowRewardedAd(c.onRewarded(), c.onClosed())) << token;
    EXPECT_TRUE(watched ? TestAd::instance->watchToEnd() : TestAd::instance->close()) << token;
    // Some networks report a frame after the ad ends, so the counts are only final after these
    // frames.
    s.frame(frames);
    return c;
}
}  // namespace

// The two callbacks exclude each other: a watched video gives rewarded 1 and closed 0, a video
// closed early gives 0 and 1. A game that resumes play in the close callback must therefore do so
// in the reward callback as well.
TEST(AdsAdapters, EveryNetworkRunsExactlyOneRewardedEvent) {
    for (const char* token : {"ADMOB", "APPLOVIN", "FAN", "IRON", "UNITY", "VUNGLE"})
        for (bool watched : {true, false}) {
            AdsScene s;
            AdCounts c = rewardedThrough(s, token, watched);
            EXPECT_EQ(c.rewarded, watched ? 1 : 0) << token;
            EXPECT_EQ(c.closed, watched ? 0 : 1) << token;
            // The network loads its next video after the close.
            s.run(2);
            EXPECT_TRUE(s.ads->adapter(AdsController::GetType(token))->IsRewardVideoAvailable()) << token;
        }
}

TEST(AdsAdapters, EveryNetworkRunsTheInterstitialFollowUpOnceOnClose) {
    for (const char* token : {"ADMOB", "APPLOVIN", "FAN", "IRON", "UNITY", "VUNGLE"}) {
        AdsScene s;
        // The last argument lets the first interstitial request of a run show; with 0 that request
        // would be refused whatever is loaded.
        s.only(token, 1, 1);
        s.run(2);
        AdCounts c;
        ASSERT_TRUE(BridgeController::instance->ShowIntersitialAd(true, c.onClosed())) << token;
        s.frame(3);
        EXPECT_EQ(c.closed, 0) << token << ": the follow-up waits for the close";
        TestAd::instance->close();
        s.frame(2);
        EXPECT_EQ(c.closed, 1) << token;
        s.run(2);
        EXPECT_TRUE(s.ads->adapter(AdsController::GetType(token))->IsInterstitialAvailable()) << token;
    }
}

// Checks the count twice around a single frame: 0 straight after the video ends, 1 after the next
// frame. Code that reads the result right after the ad ends would miss it on this network.
TEST(AdsAdapters, AdmobHandsOverOnTheMainThreadOneFrameLater) {
    AdsScene s;
    s.only("ADMOB");
    s.run(2);
    AdCounts c;
    ASSERT_TRUE(BridgeController::instance->ShowRewardedAd(c.onRewarded(), c.onClosed()));
    TestAd::instance->watchToEnd();
    EXPECT_EQ(c.rewarded, 0) << "the SDK thread only sets flags";
    s.frame();
    EXPECT_EQ(c.rewarded, 1);
    EXPECT_EQ(c.closed, 0);
}

// The end of the ad is kept as a flag while the device is offline. Thirty frames pass without a
// callback and isrewardclose stays set; the first frame back online delivers the reward, so it is
// delayed and not lost.
TEST(AdsAdapters, AdmobHoldsItsCallbacksWhileOffline) {
    AdsScene s;
    s.only("ADMOB");
    s.run(2);
    AdCounts c;
    ASSERT_TRUE(BridgeController::instance->ShowRewardedAd(c.onRewarded(), c.onClosed()));
    s.online(false);
    TestAd::instance->watchToEnd();
    s.frame(30);
    EXPECT_EQ(c.rewarded, 0);
    EXPECT_TRUE(s.ads->Admob()->isrewardclose.load());
    s.online(true);
    s.frame();
    EXPECT_EQ(c.rewarded, 1);
    EXPECT_EQ(c.closed, 0);
}

// Feeds the adapter messages by hand to show that their order decides the outcome. A hide with no
// approval before it counts as a plain close; an approval followed by a hide pays the reward and
// clears isRewardComplete, so one approval cannot pay twice.
TEST(AdsAdapters, ApplovinClosedWithoutApprovalGivesNoReward) {
    AdsScene s;
    s.only("APPLOVIN");
    s.run(2);
    ApplovinController* a = s.ads->appLovin();
    AdCounts c;
    ASSERT_TRUE(BridgeController::instance->ShowRewardedAd(c.onRewarded(), c.onClosed()));
    a->onMessage("HIDDENREWARDED");
    EXPECT_EQ(c.rewarded, 0);
    EXPECT_EQ(c.closed, 1);
    a->onMessage("REWARDAPPROVEDINFO|5");
    a->onMessage("HIDDENREWARDED");
    EXPECT_EQ(c.rewarded, 1);
    EXPECT_FALSE(a->isRewardComplete);
    TestAd::instance->close();  // the ad on screen ends too; its own messages follow
}

// Each round takes about 21 s, the one-second load plus the 20 s wait, so the second request falls
// between the checks at 20.5 s and 22.5 s. The ninth comes at about 168 s and a tenth would come
// at about 189 s. The last check, at 222.5 s, therefore proves that the retries stopped and are
// not merely late.
TEST(AdsAdapters, ApplovinStopsAfterNineFailedLoadsTwentySecondsApart) {
    AdsScene s;
    ApplovinController* a = s.ads->appLovin();
    a->sdkSettings.failLoads = true;
    // Turns the retries on; the next test leaves it alone and sees a single request.
    a->isLoadToFaild = true;
    s.run(1.5);
    EXPECT_EQ(a->sdk().interstitialRequests(), 1);
    s.run(19);
    EXPECT_EQ(a->sdk().interstitialRequests(), 1) << "the retry waits 20 s";
    s.run(2);
    EXPECT_EQ(a->sdk().interstitialRequests(), 2);
    s.run(20 * 10);
    EXPECT_EQ(a->sdk().interstitialRequests(), 9);
    EXPECT_EQ(a->sdk().rewardedRequests(), 9);
}

TEST(AdsAdapters, ApplovinWithoutRetriesAsksOnce) {
    AdsScene s;
    ApplovinController* a = s.ads->appLovin();
    a->sdkSettings.failLoads = true;
    // Sixty seconds would leave room for two retries at the 21 s rhythm.
    s.run(60);
    EXPECT_EQ(a->sdk().interstitialRequests(), 1);
}

// The two load messages are matched differently: the rewarded one by equality, the interstitial
// one by containment. The counters start at 5 so that a reset to 0 shows which message was
// recognised.
TEST(AdsAdapters, ApplovinMessageMatchingFollowsTheTokens) {
    AdsScene s;
    s.run(2);
    ApplovinController* a = s.ads->appLovin();
    a->retryNumberInterstitial = 5;
    a->retryNumberRewarded = 5;
    a->onMessage("XLOADEDREWARDED");  // must equal the token
    EXPECT_EQ(a->retryNumberRewarded, 5);
    a->onMessage("LOADEDREWARDED");
    EXPECT_EQ(a->retryNumberRewarded, 0);
    a->onMessage("ON_LOADEDINTER");  // contained is enough
    EXPECT_EQ(a->retryNumberInterstitial, 0);
}

// No frame passes between the end of the video and the first check, unlike the AdMob test above.
// The frames afterwards make sure that the overlay's closing adds neither a second reward nor a
// close.
TEST(AdsAdapters, AudienceNetworkPaysAtCompletionAndItsCloseRunsNothing) {
    AdsScene s;
    s.only("FAN");
    s.run(2);
    AdCounts c;
    ASSERT_TRUE(BridgeController::instance->ShowRewardedAd(c.onRewarded(), c.onClosed()));
    TestAd::instance->watchToEnd();
    EXPECT_EQ(c.rewarded, 1) << "at once, not a frame later";
    s.frame(3);
    EXPECT_EQ(c.rewarded, 1);
    EXPECT_EQ(c.closed, 0);
}

// The simulated Vungle SDK does not refill a slot by itself, so the second video proves that the
// adapter asked for it. Right after the close the load is still under way; 1.5 s covers its
// one-second delay.
TEST(AdsAdapters, VungleSkippedVideoLoadsThePlacementAgain) {
    AdsScene s;
    AdCounts c = rewardedThrough(s, "VUNGLE", false);
    EXPECT_EQ(c.closed, 1);
    EXPECT_FALSE(s.ads->Vungle()->IsRewardVideoAvailable());
    s.run(1.5);
    EXPECT_TRUE(s.ads->Vungle()->IsRewardVideoAvailable());
}

TEST(AdsAdapters, IronWithoutAVideoRefusesAndRunsNothing) {
    AdsScene s;
    // With a fill rate of 0 each load ends in "no fill", and the simulated SDK keeps asking again
    // without ever having a video.
    s.ads->IronSource()->sdkSettings.fillRate = 0;
    s.only("IRON");
    s.run(3);
    AdCounts c;
    EXPECT_FALSE(BridgeController::instance->ShowRewardedAd(c.onRewarded(), c.onClosed()));
    s.frame(2);
    EXPECT_EQ(c.rewarded + c.closed, 0);
    EXPECT_FALSE(AdsScene::adOnScreen());
}

// SimUnityAdsSdk::show reports only FINISHED or SKIPPED, so FAILED has to be handed to the adapter
// directly, with the callbacks set by hand. A failure takes the close path, which lets the game
// continue without a reward.
TEST(AdsAdapters, UnityAdsFailureIsLoggedAndTheGameGoesOn) {
    AdsScene s;
    s.run(2);
    UnityAdsController* u = s.ads->UnityAds();
    AdCounts c;
    u->onRewardedComplete = c.onRewarded();
    u->onRewardClose = c.onClosed();
    LogCapture log;
    u->OnUnityAdsDidFinish(u->rewardedVideoAdPlacement, SimUnityAdsSdk::ShowResult::FAILED);
    EXPECT_TRUE(log.contains("The ad did not finish due to an error."));
    EXPECT_EQ(c.rewarded, 0);
    EXPECT_EQ(c.closed, 1);
}

TEST(AdsAdapters, PauseReachesTheIronSourceAndVungleSdks) {
    AdsScene s;
    // Half a second is shorter than the one-second load delay, so nothing has loaded yet when the
    // pause begins.
    s.run(0.5);
    s.engine.setApplicationPaused(true);
    EXPECT_TRUE(s.ads->IronSource()->sdk().isPaused());
    EXPECT_TRUE(s.ads->Vungle()->sdk().isPaused());
    // A paused SDK holds its loads.
    s.run(3);
    EXPECT_FALSE(s.ads->IronSource()->IsInterstitialAvailable());
    s.engine.setApplicationPaused(false);
    EXPECT_FALSE(s.ads->Vungle()->sdk().isPaused());
    s.run(1.5);
    EXPECT_TRUE(s.ads->IronSource()->IsInterstitialAvailable());
}

TEST(AdsAdapters, TheSimulatedOutcomeSettingEndsTheAdByItself) {
    AdsScene s;
    // Without this the outcome is PLAYER and the ad would stay up until the test ended it.
    s.ads->FacebookAudienceNetwork()->sdkSettings.outcome = SimulatedAdSettings::Outcome::CLOSED;
    s.only("FAN");
    s.run(2);
    AdCounts c;
    ASSERT_TRUE(BridgeController::instance->ShowRewardedAd(c.onRewarded(), c.onClosed()));
    EXPECT_TRUE(AdsScene::adOnScreen()) << "on screen for one frame at least";
    s.frame(2);
    EXPECT_FALSE(AdsScene::adOnScreen());
    EXPECT_EQ(c.closed, 1);
}

TEST(AdsAdapters, IdsHaveTheNetworksForms) {
    AdsScene s;
    auto* admob = s.ads->Admob();
    for (const std::string* id : {&admob->appId, &admob->bannerId, &admob->interstitialId, &admob->rewardedVideoId})
        EXPECT_EQ(id->size(), 38u) << *id;
    EXPECT_TRUE(admob->nativeId.empty());
    EXPECT_EQ(s.ads->appLovin()->SDK_KEY.size(), 86u);
    EXPECT_EQ(s.ads->FacebookAudienceNetwork()->interstitialId.size(), 31u);
    // The lengths 8, 7 and 24 for ironSource, Unity Ads and Vungle are the ones their simulated
    // SDKs insist on; an id of another length leaves that network without ads.
    EXPECT_EQ(s.ads->IronSource()->appKey.size(), 8u);
    EXPECT_EQ(s.ads->UnityAds()->unityAdsId.size(), 7u);
    EXPECT_TRUE(s.ads->UnityAds()->bannerPlacement.empty());
    EXPECT_EQ(s.ads->Vungle()->appID.size(), 24u);
    EXPECT_EQ(s.ads->Vungle()->interstitialPlacementID.size(), 15u);
    EXPECT_EQ(s.ads->Vungle()->rewardedPlacementId.size(), 21u);
}

// One id fails by content, having the right 8 characters but not hexadecimal ones, and the other
// by length, being 2 digits instead of 7. Audience Network keeps its id and shows that a rejected
// one affects its own network only.
TEST(AdsAdapters, AWrongIdLeavesTheNetworkWithoutAds) {
    AdsScene s;
    s.ads->IronSource()->appKey = "not-hex!";
    s.ads->UnityAds()->unityAdsId = "12";
    s.run(3);
    EXPECT_FALSE(s.ads->IronSource()->IsInterstitialAvailable());
    EXPECT_FALSE(s.ads->UnityAds()->IsInterstitialAvailable());
    EXPECT_TRUE(s.ads->FacebookAudienceNetwork()->IsInterstitialAvailable());
}

TEST(AdsAdapters, ThePlayerEndsAnAdWithTheCloseButtonOrByWatchingTheCountdown) {
    for (bool watch : {false, true}) {
        AdsScene s;
        s.only("FAN");
        s.run(2);
        AdCounts c;
        ASSERT_TRUE(BridgeController::instance->ShowRewardedAd(c.onRewarded(), c.onClosed()));
        GameObject* overlay = TestAd::instance->overlay();
        ASSERT_TRUE(overlay->activeSelf());
        EXPECT_EQ(overlay->find("Title")->getComponent<Text>()->text, "Audience Network rewarded video");
        EXPECT_EQ(overlay->find("Countdown")->getComponent<Text>()->text, "5 s");
        if (watch) {
            // The ad lasts 5 s by default: after 3 s the text reads "2 s", and another 2.1 s
            // passes the end at 5.1 s.
            s.run(3);
            EXPECT_EQ(overlay->find("Countdown")->getComponent<Text>()->text, "2 s");
            s.run(2.1);
        } else {
            ASSERT_TRUE(overlay->find("CloseButton")->getComponent<Button>()->press());
        }
        EXPECT_FALSE(overlay->activeSelf());
        EXPECT_EQ(c.rewarded, watch ? 1 : 0);
        EXPECT_EQ(c.closed, watch ? 0 : 1);
    }
}
