/*
 * Chooses an ad network for each request. The adapters found in this object's tree are kept in
 * three ordered lists, for banners, interstitials and rewarded videos, and a show request walks
 * its list from the front until an adapter accepts. awake() fills the lists in a built-in order;
 * SetAdsData() replaces them and stores new timing. Interstitials must also wait until
 * timeShowAdsFinal seconds have passed since lastTimeShowAds, and both values carry over from one
 * request to the next.
 */
#include "services/AdsController.h"

#include <cmath>
#include <sstream>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Time.h"
#include "platform/store/StoreSystem.h"
#include "services/AdmobController.h"
#include "services/AnalyticsLog.h"
#include "services/ApplovinController.h"
#include "services/FanController.h"
#include "services/IronController.h"
#include "services/UnityAdsController.h"
#include "services/VungleController.h"

namespace {
// Longest gap accepted from the store, 24 * 60 * 60 seconds.
constexpr float maxGapSeconds = 86400;

// Seconds are kept as decimal text: the store holds only integers and texts.
float storedSeconds(const std::string& key, float fallback) {
    auto text = StoreSystem::current().getString(key);
    // A missing key is normal and gives the fallback without a warning.
    if (!text) return fallback;
    char* end = nullptr;
    const float v = std::strtof(text->c_str(), &end);
    // strtof stops at the first character it cannot use, so end must reach the terminator: "15"
    // passes, "15s" does not. Empty text needs its own test because end is at the terminator there
    // too, and isfinite is what rejects "nan", which would pass both range comparisons.
    if (text->empty() || *end != '\0' || !std::isfinite(v) || v < 0 || v > maxGapSeconds) {
        Log::warning("ads: the stored \"" + key + "\" is not a number of seconds; using " + std::to_string(fallback));
        return fallback;
    }
    return v;
}

// Empty pieces are kept: "ADMOB-FAN" gives two tokens, "ADMOB-" gives "ADMOB" and an empty one. An
// empty token does no harm later, as GetType() turns it into Off.
std::vector<std::string> split(const std::string& value) {
    std::vector<std::string> tokens;
    std::size_t from = 0;
    for (;;) {
        const std::size_t dash = value.find('-', from);
        tokens.push_back(value.substr(from, dash == std::string::npos ? std::string::npos : dash - from));
        if (dash == std::string::npos) break;
        from = dash + 1;
    }
    return tokens;
}
}  // namespace

void AdsController::awake() {
    // An object that does not get the claim stops here, before it resets the banner state or
    // gathers adapters.
    if (!claimInstance(instance, this)) return;
    // The run-long banner state starts over with the mediation layer of this run.
    bannerAds = nullptr;
    timeWaitShowBanner = 5;
    isBannerShowed = false;
    auto add = [this](std::vector<AdsNetworkController*>& list, AdType t) {
        // Missing adapters are left out, so the lists never hold null and the show loops need no
        // check.
        if (auto* a = adapter(t)) list.push_back(a);
    };
    add(bannerAdsLit, AdType::Admob);
    add(bannerAdsLit, AdType::Applovin);
    // Interstitials and rewarded videos share this default order; earlier entries are asked first.
    for (auto* list : {&intersitialAds, &rewardedAds}) {
        add(*list, AdType::AudienceNetwork);
        add(*list, AdType::Admob);
        add(*list, AdType::UnityAds);
    }
}

void AdsController::start() {
    // If SetAdsData() has already loaded a banner, bannerisLoad prevents a second load here.
    if (instance != this || bannerisLoad || !isShowBanner) return;
    bannerisLoad = true;
    LoadBanner();
}

void AdsController::onDestroy() {
    // A duplicate being destroyed must not clear the state of the living instance.
    if (instance != this) return;
    instance = nullptr;
    bannerAds = nullptr;
    isBannerShowed = false;
}

// The match is exact and case-sensitive; an unknown token becomes Off instead of an error.
AdsController::AdType AdsController::GetType(const std::string& token) {
    static const std::pair<const char*, AdType> table[] = {
        {"ADMOB", AdType::Admob}, {"APPLOVIN", AdType::Applovin}, {"FAN", AdType::AudienceNetwork},
        {"IRON", AdType::Iron}, {"UNITY", AdType::UnityAds}, {"VUNGLE", AdType::Vungle},
        {"ADCOLONY", AdType::Adcolony}, {"CHARTBOOST", AdType::Chartboost}, {"TAPJOY", AdType::Tapjoy}};
    for (auto& [name, type] : table)
        if (token == name) return type;
    return AdType::Off;
}

const char* AdsController::tokenOf(AdType type) {
    // Indexed by the enum value, so the names must stay in the order of AdType.
    static const char* names[] = {"ADMOB", "APPLOVIN", "FAN", "IRON", "UNITY", "VUNGLE", "ADCOLONY", "CHARTBOOST", "TAPJOY", "OFF"};
    return names[static_cast<int>(type)];
}

// These accessors search the tree at each call and give null when the adapter is not there.
AdmobController* AdsController::Admob() const { return gameObject()->getComponentInChildren<AdmobController>(true); }
ApplovinController* AdsController::appLovin() const { return gameObject()->getComponentInChildren<ApplovinController>(true); }
FanController* AdsController::FacebookAudienceNetwork() const { return gameObject()->getComponentInChildren<FanController>(true); }
UnityAdsController* AdsController::UnityAds() const { return gameObject()->getComponentInChildren<UnityAdsController>(true); }
VungleController* AdsController::Vungle() const { return gameObject()->getComponentInChildren<VungleController>(true); }
IronController* AdsController::IronSource() const { return gameObject()->getComponentInChildren<IronController>(true); }

AdsNetworkController* AdsController::adapter(AdType type) const {
    switch (type) {
        case AdType::Admob: return Admob();
        case AdType::Applovin: return appLovin();
        case AdType::AudienceNetwork: return FacebookAudienceNetwork();
        case AdType::Iron: return IronSource();
        case AdType::UnityAds: return UnityAds();
        case AdType::Vungle: return Vungle();
        // Adcolony, Chartboost, Tapjoy and Off have no adapter, so their tokens are recognised but
        // add nothing to a list.
        default: return nullptr;
    }
}

// The gaps are read from the store at each call, so new values count from the next request; the
// fallbacks serve until some are stored.
float AdsController::TimeShowAdDefault() { return storedSeconds("TimeShowAdDefault", 10); }
float AdsController::TimeShowAdNext() { return storedSeconds("TimeShowAdNext", 10); }
float AdsController::TimeShowAdReplay() { return storedSeconds("TimeShowAdReplay", 15); }
int AdsController::OpenAdsOnAwake() { return StoreSystem::current().getInt("OpenAdsOnAwake").value_or(0); }
int AdsController::RemoteAds() { return StoreSystem::current().getInt("RemoteAds").value_or(1); }

void AdsController::setTime(const std::string& key, float seconds) {
    std::ostringstream text;
    // The range is not checked here but on reading: -1 is stored as given, and storedSeconds()
    // then answers with its fallback.
    text << seconds;
    StoreSystem::current().setString(key, text.str());
}

void AdsController::SetAdsData(const std::string& bannerValue, const std::string& interValue, const std::string& rewardValue,
                               int remoteAds, float timeIntersitialDefault, float timeShowAdsNext, float timeShowAdsReplay,
                               int openAdsOnAwake) {
    // Modes and gaps go to the store, but the network order lives only in the lists, so awake()
    // begins with the built-in order again.
    auto& store = StoreSystem::current();
    store.setInt("RemoteAds", remoteAds);
    setTime("TimeShowAdDefault", timeIntersitialDefault);
    setTime("TimeShowAdNext", timeShowAdsNext);
    setTime("TimeShowAdReplay", timeShowAdsReplay);
    store.setInt("OpenAdsOnAwake", openAdsOnAwake);
    // The new gaps count from now, not from an ad shown earlier.
    lastTimeShowAds = Time::time;

    // A banner on screen belongs to the old list: take it down before the list goes, and let the
    // per-frame step show the new list's banner (it waits while a banner counts as shown).
    HideBanner();
    isBannerShowed = false;
    bannerAdsLit.clear();
    intersitialAds.clear();
    rewardedAds.clear();
    bannerAds = nullptr;
    index = 0;
    Log::info("Banner all Networks :" + bannerValue);
    Log::info("Inter all Networks :" + interValue);
    Log::info("Reward all Networks :" + rewardValue);
    for (const std::string& t : split(bannerValue)) {
        const AdType type = GetType(t);
        // Relies on the enum order: only ADMOB, APPLOVIN, FAN and IRON may carry banners.
        // "UNITY-FAN-ADMOB" therefore gives FAN, then ADMOB.
        if (type <= AdType::Iron)
            if (auto* a = adapter(type)) bannerAdsLit.push_back(a);
    }
    // The pairs hold pointers so that the member lists themselves are filled, not copies. The
    // limit is wider than for banners: UNITY and VUNGLE count here too.
    for (auto [value, list] : {std::pair{&interValue, &intersitialAds}, std::pair{&rewardValue, &rewardedAds}})
        for (const std::string& t : split(*value)) {
            const AdType type = GetType(t);
            if (type <= AdType::Vungle)
                if (auto* a = adapter(type)) list->push_back(a);
        }
    if (isShowBanner) {
        bannerisLoad = true;
        LoadBanner();
    }
}

bool AdsController::isCheckTimeShowInter() {
    std::ostringstream line;
    line << "timeShowAdsFinal   " << timeShowAdsFinal;
    Log::info(line.str());
    // With a gap of 15 and the last mark at 100, this is true from 115 on.
    return timeShowAdsFinal <= Time::time - lastTimeShowAds;
}

bool AdsController::showFromWaterfall(const AdEvent& onClosed) {
    // A copy: an adapter's show may run game code that reconfigures the lists.
    const auto list = intersitialAds;
    for (AdsNetworkController* a : list)
        if (a->ShowIntersitial(onClosed)) {
            AnalyticsLog::logEvent("ad_shown", {{"kind", "interstitial"}, {"network", a->token()}});
            return true;
        }
    return false;
}

// On true an adapter has taken the ad and holds onClosed. On every other path onClosed, if set, is
// run here before false is returned, so the game goes on either way and the caller must not run it
// again.
bool AdsController::ShowIntersitial(bool isNext, AdEvent onClosed) {
    // The first request ignores the gap: it shows an ad only if OpenAdsOnAwake is 1, and otherwise
    // just ends the start phase.
    if (!startShow) {
        startShow = true;
        if (OpenAdsOnAwake() == 1 && showFromWaterfall(onClosed)) {
            lastTimeShowAds = Time::time;
            isCheckCountNext = false;
            timeShowAdsFinal = TimeShowAdDefault();
            return true;
        }
    } else {
        bool check = true;
        const int mode = RemoteAds();
        if (mode == 2) {
            // In mode 2 the first request after a shown ad only starts the clock and is refused.
            // isNext picks the gap at that moment, and later requests keep it until an ad is
            // shown. A replay at 100 with a gap of 15 means refusal at 110 and an ad from 115 on.
            if (!isCheckCountNext) {
                isCheckCountNext = true;
                timeShowAdsFinal = isNext ? TimeShowAdNext() : TimeShowAdReplay();
                lastTimeShowAds = Time::time;
                check = false;
            }
        } else if (mode == 1) {
            // Any mode other than 1 and 2 keeps the gap last set.
            timeShowAdsFinal = TimeShowAdDefault();
        }
        // If no network has an ad, the clock and the flag stay as they are, so the next request
        // may try again at once.
        if (check && isCheckTimeShowInter() && showFromWaterfall(onClosed)) {
            isCheckCountNext = false;
            lastTimeShowAds = Time::time;
            return true;
        }
    }
    if (onClosed) Log::guarded("interstitial follow-up", onClosed);
    return false;
}

// No gap applies here. Unlike ShowIntersitial(), a refusal runs neither callback, so the caller
// has to act on false.
bool AdsController::ShowRewarded(AdEvent onCompletedEvent, AdEvent onClosed) {
    Log::info("rewardedAds List  :" + std::to_string(rewardedAds.size()));
    // Copied for the same reason as in showFromWaterfall().
    const auto list = rewardedAds;
    for (AdsNetworkController* a : list)
        if (a->ShowRewarded(onCompletedEvent, onClosed)) {
            AnalyticsLog::logEvent("ad_shown", {{"kind", "rewarded"}, {"network", a->token()}});
            return true;
        }
    return false;
}

void AdsController::update() {
    // A duplicate must not step the banner of the claimed instance.
    if (instance != this) return;
    bannerStep();
}
