/*
 * Fetches the advertising configuration from up to two addresses and applies it to the ads and
 * cross promotion controllers. The remote document is parsed on a worker thread into a shared
 * handover, which update picks up; the plain web file and local resources skip the handover and go
 * straight to SetUpAds. A count of open attempts tells when the configuration has settled. The end
 * of a throttling period is shared the same way and saved by update.
 */
#include "services/ServiceController.h"

#include <algorithm>
#include <cstdint>
#include <ctime>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/device/Device.h"
#include "platform/io/Json.h"
#include "platform/io/Resources.h"
#include "platform/net/HttpClient.h"
#include "platform/store/StoreSystem.h"
#include "services/AdsController.h"
#include "services/AnalyticsLog.h"
#include "services/CommunityController.h"
#include "services/CrossPromotionController.h"
#include "foundation/GameSettings.h"

namespace {
// 1 MiB, the limit for both the remote document and the web file.
constexpr std::size_t maxConfigBytes = 1 << 20;
constexpr float notReachableRetry = 10;
// 86400 seconds. It caps the server's answer and also limits which stored end time is accepted at
// start.
constexpr long long maxThrottleSeconds = 24 * 3600;
constexpr const char* throttleKey = "RemoteConfigThrottledUntil";

std::string timeText(long long unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    char out[32] = "?";
    // Formats in UTC; the question mark stays when the time cannot be converted.
    if (gmtime_r(&t, &tm)) std::strftime(out, sizeof out, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return out;
}

// Retry-After is either seconds or an HTTP date; a missing or odd value throttles for a minute.
long long retryAfterSeconds(const HttpResponse& r) {
    auto it = r.headers.find("retry-after");
    if (it == r.headers.end()) return 60;
    const std::string& v = it->second;
    // At most nine digits, so stoll cannot overflow. "120" gives 120 and "999999999" is cut to
    // 86400; a sign, a space or a longer number falls through to the date form.
    if (!v.empty() && v.size() <= 9 && v.find_first_not_of("0123456789") == std::string::npos)
        return std::min(std::stoll(v), maxThrottleSeconds);
    std::tm tm{};
    if (strptime(v.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &tm)) {
        // timegm reads the fields as UTC, matching the GMT in the format. A date 30 seconds ahead
        // gives about 30; one already past gives 0, which lets the next fetch through.
        const long long at = static_cast<long long>(timegm(&tm)) - static_cast<long long>(std::time(nullptr));
        return std::clamp(at, 0LL, maxThrottleSeconds);
    }
    return 60;
}
}  // namespace

void ServiceController::awake() {
    // A copy that fails to claim the instance stops here and is not kept across scenes; start and
    // update test the instance again for the same reason.
    if (!claimInstance(instance, this)) return;
    Engine::current().scenes().dontDestroyOnLoad(gameObject());
}

void ServiceController::onDestroy() {
    // A surplus copy being destroyed must not clear the pointer to the live hub.
    if (instance == this) instance = nullptr;
}

AdsController* ServiceController::Advertisement() const { return gameObject()->getComponentInChildren<AdsController>(true); }
CommunityController* ServiceController::Communnity() const { return gameObject()->getComponentInChildren<CommunityController>(true); }

void ServiceController::start() {
    if (instance != this) return;
    remoteConfigUrl = GameSettings::text("remoteConfigUrl", "");
    // Bounded when read: a stored end further away than the longest throttle is not believed.
    const long long now = static_cast<long long>(std::time(nullptr));
    const long long kept = StoreSystem::current().getInt(throttleKey).value_or(0);
    if (kept > now && kept <= now + maxThrottleSeconds) shared->throttleEnd = kept;
    // Starting from the same value means update writes to the store only when a new throttle end
    // arrives.
    storedThrottleEnd = shared->throttleEnd.load();
    getURL = GameSettings::text("configFileUrl", "");
    ischeckS3 = GameSettings::flag("configFileWithoutNetwork", false);
    // The setting is in seconds, the request takes milliseconds: 15 becomes 15000.
    timeoutMs = static_cast<long>(1000 * GameSettings::number("configTimeoutSeconds", 15, 0.1, 15));
    AnalyticsLog::logEvent("app_open");
    // The dependency check: the service exists when its address is one we may fetch.
    if (remoteConfigUrl.empty()) {
        Log::debug("services: no remote configuration address; built-in ads configuration");
    } else if (!HttpClient::isAllowedAddress(remoteConfigUrl)) {
        Log::error("Could not resolve all dependencies: UnavailableOther (address refused: " + remoteConfigUrl + ")");
    } else {
        dependencyStatus = DependencyStatus::Available;
        FetchDataAsync();
    }
    // Independent of the remote fetch. When both addresses are set, both records may be applied,
    // and the later one to arrive replaces the earlier.
    if (!getURL.empty()) LoadDataS3();
    // Set last, after the downloads above have raised attemptsOpen, so configurationSettled cannot
    // report true before they are counted.
    started = true;
}

void ServiceController::FetchDataAsync() {
    Log::info("Fetching data...");
    Handover& h = *shared;
    const long long now = static_cast<long long>(std::time(nullptr));
    // An end equal to the current second no longer blocks.
    if (h.throttleEnd.load() > now) {
        Log::info("Fetch throttled until " + timeText(h.throttleEnd.load()));
        return;
    }
    if (fetchInFlight) {
        Log::info("Latest Fetch call still pending.");
        return;
    }
    fetchInFlight = true;
    h.lastFetchStatus = FetchStatus::Pending;
    // Counted before the request is issued, so a quick answer cannot lower the count first.
    ++h.attemptsOpen;
    HttpRequest request;
    request.url = remoteConfigUrl;
    request.maxBytes = maxConfigBytes;
    request.totalTimeoutMs = timeoutMs;
    // The hub may be destroyed during the download. The first callback therefore checks a weak
    // reference, while the second holds its own share of the handover and never touches the hub.
    Weak<ServiceController> self(this);
    HttpClient::of(Engine::current()).get(
        request, [self](const HttpResponse&) { if (self) self->fetchInFlight = false; },
        [handover = shared](const HttpResponse& r) { FetchComplete(*handover, r); });
}

// Works only on the handover, since it runs off the main thread. Only a 429 answer moves the
// throttle end; other failures leave the next fetch free to start at once.
void ServiceController::FetchComplete(Handover& h, const HttpResponse& r) {
    Log::info(r.ok ? "Fetch completed successfully!" : "Fetch encountered an error.");
    bool handedOver = false;
    if (r.ok) {
        h.lastFetchStatus = FetchStatus::Success;
        handedOver = GetData(h, r.body);
    } else if (r.status == 429) {
        h.lastFetchStatus = FetchStatus::Failure;
        h.lastFailureReason = FetchFailureReason::Throttled;
        // Without a Retry-After header this is one minute from now. The store is not written here;
        // update notices the changed value and saves it.
        h.throttleEnd = static_cast<long long>(std::time(nullptr)) + retryAfterSeconds(r);
        Log::info("Fetch throttled until " + timeText(h.throttleEnd.load()));
    } else {
        h.lastFetchStatus = FetchStatus::Failure;
        h.lastFailureReason = FetchFailureReason::Error;
        Log::info("Fetch failed for unknown reason (" + r.error + ")");
    }
    // A record handed to the main thread keeps the attempt open until it is applied there.
    if (!handedOver) --h.attemptsOpen;
}

// The record is JSON inside a JSON text, as in {"mobile_ads": "{\"remoteAds\": 1}"}, so it is
// parsed twice: the outer document here and the inner text by FileData::parse.
bool ServiceController::GetData(Handover& h, const std::string& document) {
    auto root = Json::parse(document, "remote configuration");
    // The order matters: each test relies on the ones before it, and the key is read only once it
    // is known to exist.
    if (!root || !root->is_object() || !root->contains("mobile_ads") || !(*root)["mobile_ads"].is_string()) {
        Log::warning("remote configuration: no text value \"mobile_ads\"; configuration kept");
        return false;
    }
    const std::string value = (*root)["mobile_ads"].get<std::string>();
    Log::info(value);
    std::string error;
    auto data = FileData::parse(value, error);
    if (!data) {
        Log::warning("remote configuration: \"mobile_ads\" refused: " + error + "; configuration kept");
        return false;
    }
    h.fetched = std::move(*data);
    // The record must be complete before the flag is raised. This release store pairs with the
    // acquire load in update, so the main thread sees every field written above.
    h.isloadDataComplete.store(true, std::memory_order_release);
    return true;
}

void ServiceController::update() {
    Handover& h = *shared;
    if (instance != this) return;
    // A throttled service stays throttled after a restart: its end time is kept in the store.
    if (const long long end = h.throttleEnd.load(); end != storedThrottleEnd) {
        storedThrottleEnd = end;
        // The store holds 32-bit integers, so a later end is saved as 2147483647 instead of
        // wrapping to a negative number.
        StoreSystem::current().setInt(throttleKey, static_cast<std::int32_t>(std::min<long long>(end, INT32_MAX)));
    }
    if (!h.isloadDataComplete.load(std::memory_order_acquire)) return;
    // Copied while the flag is still up, because lowering it gives the record back to the worker's
    // side.
    s3Data = h.fetched;
    h.isloadDataComplete = false;
    Log::info("thanh cong roi");
    SetUpAds(s3Data);
    // Lowered only after SetUpAds, so configurationSettled stays false between clearing the flag
    // and applying the record.
    --h.attemptsOpen;
}

void ServiceController::SetUpAds(FileData& model) {
    // Only 1 is kept; a missing key (0) or any other number becomes 2. The caller's record is
    // changed, so s3Data shows the value in use.
    model.remoteAds = model.remoteAds == 1 ? 1 : 2;
    AdsController* ads = AdsController::instance;
    CrossPromotionController* promotion = CrossPromotionController::instance;
    // Both controllers are required before either is touched, so they never end up with settings
    // from different records through this call.
    if (!ads || !promotion) {
        Log::error("services: a configuration arrived without the ads or the cross promotion controller; not applied");
        return;
    }
    ads->SetAdsData(model.banner, model.intersitial, model.rewarded, model.remoteAds,
                    static_cast<float>(model.timeIntersitialDefault), static_cast<float>(model.timeIntersitialNext),
                    static_cast<float>(model.timeIntersitialReplay), model.firstTime);
    promotion->SetUrl(model.iconUrl, model.bannerUrl, model.videoUrl, model.videoUrlEndGame, model.androidApp,
                      model.iosApp, model.startShowVideo, model.endgameShowVideo, model.menuShowIcon,
                      model.endgameShowIcon, model.settingShowBanner, model.endgameShowBanner,
                      model.enableCrossPromotion);
    // Counts records handed to both controllers; the early return above does not count.
    ++applied;
    AnalyticsLog::logEvent("ads_configuration", {{"remoteAds", model.remoteAds}});
}

void ServiceController::LoadDataS3() {
    // With ischeckS3 set, the download is tried even when the device reports no connection.
    if (!ischeckS3 && !Device::of(Engine::current()).isNetworkReachable()) {
        Log::info("Not Reachable.");
        // Waiting counts as an open attempt, so the configuration does not look settled during the
        // 10-second pause. The retry gives this count back, then LoadDataS3 takes its own; it
        // repeats until the network is reachable.
        ++shared->attemptsOpen;
        invoke([this] {
            --shared->attemptsOpen;
            LoadDataS3();
        }, notReachableRetry);
        return;
    }
    ++shared->attemptsOpen;
    HttpRequest request;
    request.url = getURL;
    request.maxBytes = maxConfigBytes;
    request.totalTimeoutMs = timeoutMs;
    Weak<ServiceController> self(this);
    HttpClient::of(Engine::current()).get(request, [self](const HttpResponse& r) {
        if (!self) return;
        ServiceController& hub = *self.get();
        // Lowered before the checks so that every return below has closed the attempt. A failed
        // download is not tried again here.
        --hub.shared->attemptsOpen;
        if (!r.ok) {
            Log::warning("config file: " + r.error);
            return;
        }
        // Only the log line is cut to 4096 bytes; the whole body is parsed.
        Log::info(r.body.size() > 4096 ? r.body.substr(0, 4096) + "..." : r.body);
        std::string error;
        auto data = FileData::parse(r.body, error);
        if (!data) {
            Log::warning("config file refused: " + error + "; configuration kept");
            return;
        }
        // Replaced only after a successful parse, so a refused file leaves the previous record in
        // place.
        hub.s3Data = std::move(*data);
        hub.SetUpAds(hub.s3Data);
    });
}

void ServiceController::LoadJsonLocal(const std::string& fileName) {
    auto text = Resources::loadText(fileName);
    // A resource that cannot be loaded ends the call without a message from here, and the current
    // configuration stays. This path is not counted in attemptsOpen, as it finishes within the
    // call.
    if (!text) return;
    std::string error;
    auto data = FileData::parse(*text, error);
    if (!data) {
        Log::warning("configuration " + fileName + " refused: " + error);
        return;
    }
    s3Data = std::move(*data);
    SetUpAds(s3Data);
}
