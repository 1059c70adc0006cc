/*
 * Connects the script driver to the advertising services: one function gathers their state into a
 * JSON object, the other registers commands that print it, wait on the configuration, or act on
 * the ad and the share feature. The handlers keep no state of their own and look up the service
 * instances each time they run, so registering does not need the services to exist yet. An absent
 * service becomes a default value in the dump, but a failed step in the ad and share commands.
 */
#include "app/AdsCommands.h"

#include <chrono>
#include <ostream>
#include <thread>

#include "app/ScriptDriver.h"
#include "platform/core/Engine.h"
#include "services/AdsController.h"
#include "services/AdsNetworkController.h"
#include "services/CommunityController.h"
#include "services/CrossPromotionController.h"
#include "services/ServiceController.h"
#include "services/TestAd.h"
#include "services/TestBanner.h"

namespace {
using Step = ScriptDriver::Step;

// Starts from an explicit array so that an empty list prints as [] and not as null. The pointers
// are followed unchecked, so the list must hold no null entries.
OrderedJsonNode names(const std::vector<AdsNetworkController*>& list) {
    OrderedJsonNode out = OrderedJsonNode::array();
    for (auto* a : list) out.push_back(a->token());
    return out;
}
}  // namespace

// Every key is written whether or not its controller exists, so a reader can rely on the same
// shape each time. Without an AdsController the three lists are empty and both times are 0; the
// settings come from static calls and need no instance. Keys print in the order they are added
// here.
OrderedJsonNode adsDump() {
    using C = CrossPromotionController;
    AdsController* ads = AdsController::instance;
    OrderedJsonNode node = {{"dump", "ads"}};
    node["banner"] = ads ? names(ads->bannerAdsLit) : OrderedJsonNode::array();
    node["intersitial"] = ads ? names(ads->intersitialAds) : OrderedJsonNode::array();
    node["rewarded"] = ads ? names(ads->rewardedAds) : OrderedJsonNode::array();
    node["settings"] = {{"TimeShowAdDefault", AdsController::TimeShowAdDefault()},
                        {"TimeShowAdNext", AdsController::TimeShowAdNext()},
                        {"TimeShowAdReplay", AdsController::TimeShowAdReplay()},
                        {"OpenAdsOnAwake", AdsController::OpenAdsOnAwake()},
                        {"RemoteAds", AdsController::RemoteAds()}};
    node["lastTimeShowAds"] = ads ? ads->lastTimeShowAds : 0.0;
    node["timeShowAdsFinal"] = ads ? ads->timeShowAdsFinal : 0.f;
    TestBanner* banner = TestBanner::instance;
    node["bannerShowing"] = banner && banner->isShowing();
    node["bannerNetwork"] = banner ? banner->currentNetwork() : "";
    node["adShowing"] = TestAd::instance ? TestAd::instance->title() : "";
    C* promo = C::instance;
    // An image appears as its size, so 512 by 256 pixels gives [512,256], and as null while the
    // controller or the image is absent. The Enable flags read through C:: need no instance;
    // EnableCrossPromotion does, and is false without one.
    node["promotion"] = {{"iconURL", C::iconURL()},
                         {"bannerURL", C::bannerURL()},
                         {"videoURL", C::videoURL()},
                         {"videoURLEndgame", C::videoURLEndgame()},
                         {"AndroidAppPackage", C::AndroidAppPackage()},
                         {"IOSAppID", C::IOSAppID()},
                         {"EnableVideoOnStart", C::EnableVideoOnStart()},
                         {"EnableVideoOnEndgame", C::EnableVideoOnEndgame()},
                         {"EnableIconOnMenu", C::EnableIconOnMenu()},
                         {"EnableIconOnEndgame", C::EnableIconOnEndgame()},
                         {"EnableBannerOnSetting", C::EnableBannerOnSetting()},
                         {"EnableBannerOnEndGame", C::EnableBannerOnEndGame()},
                         {"EnableCrossPromotion", promo && promo->EnableCrossPromotion},
                         {"appIcon", promo && promo->appIcon ? OrderedJsonNode{promo->appIcon->image.width, promo->appIcon->image.height} : OrderedJsonNode()},
                         {"appBanner", promo && promo->appBanner ? OrderedJsonNode{promo->appBanner->image.width, promo->appBanner->image.height} : OrderedJsonNode()}};
    return node;
}

void registerAdsCommands(ScriptDriver& driver, Engine&) {
    driver.addCommand("dump ads", 0, 0, [&driver](const ScriptDriver::Line&) {
        // endl also flushes, so a program reading the output gets the whole line at once.
        driver.out() << Json::dump(adsDump()) << std::endl;
        return Step::next();
    });
    driver.addCommand("until-config", 0, 1, [](const ScriptDriver::Line& l) {
        double limit = 30;
        if (!l.args.empty()) {
            auto s = ScriptDriver::number(l.args[0]);
            // Text that is no number and negative values fail the step before any waiting starts;
            // 0 is accepted and puts the deadline at the present moment.
            if (!s || *s < 0) return Step::fail("needs a maximum of real seconds, got '" + l.args[0] + "'");
            limit = *s;
        }
        using clock = std::chrono::steady_clock;
        // Fixed once, when the command starts, and copied into the timeout check. The steady clock
        // keeps a change of the system time from shortening or stretching the wait.
        const auto deadline = clock::now() + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(limit));
        return Step::wait(
            [] {
                // A hub that does not exist yet counts as not settled, so the wait goes on until
                // one appears and settles or the deadline passes.
                ServiceController* hub = ServiceController::instance;
                if (hub && hub->configurationSettled()) return true;
                // The download runs on its own thread: give it the processor instead of racing frames.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return false;
            },
            [deadline] { return clock::now() > deadline; },
            "the remote configuration did not settle within " + (l.args.empty() ? std::string("30") : l.args[0]) + " s");
    });
    driver.addCommand("ad watch", 0, 0, [](const ScriptDriver::Line&) {
        // A missing instance and a refused watchToEnd() give the same failure; the null test must
        // come first.
        if (!TestAd::instance || !TestAd::instance->watchToEnd()) return Step::fail("no ad on screen", 1);
        return Step::next();
    });
    driver.addCommand("ad close", 0, 0, [](const ScriptDriver::Line&) {
        if (!TestAd::instance || !TestAd::instance->close()) return Step::fail("no ad on screen", 1);
        return Step::next();
    });
    driver.addCommand("share", 0, 0, [](const ScriptDriver::Line&) {
        ServiceController* hub = ServiceController::instance;
        // A missing hub is folded into a null community, so one check covers both cases.
        CommunityController* community = hub ? hub->Communnity() : nullptr;
        if (!community) return Step::fail("no community controller", 1);
        community->ShareGame();
        return Step::next();
    });
}
