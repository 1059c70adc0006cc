#include "services/CrossPromotionController.h"

#include <memory>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/net/HttpClient.h"
#include "platform/render/ImageDecoder.h"
#include "platform/render/Sprite.h"
#include "platform/store/StoreSystem.h"

namespace {
std::string text(const char* key) { return StoreSystem::current().getString(key).value_or(""); }
void setText(const char* key, const std::string& v) { StoreSystem::current().setString(key, v); }
int number(const char* key) { return StoreSystem::current().getInt(key).value_or(0); }
void setNumber(const char* key, int v) { StoreSystem::current().setInt(key, v); }
}  // namespace

#define ZINTARO_TEXT_SETTING(name)                                           \
    std::string CrossPromotionController::name() { return text(#name); }   \
    void CrossPromotionController::name(const std::string& v) { setText(#name, v); }
#define ZINTARO_INT_SETTING(name)                                     \
    int CrossPromotionController::name() { return number(#name); }   \
    void CrossPromotionController::name(int v) { setNumber(#name, v); }

ZINTARO_TEXT_SETTING(iconURL)
ZINTARO_TEXT_SETTING(bannerURL)
ZINTARO_TEXT_SETTING(videoURL)
ZINTARO_TEXT_SETTING(videoURLEndgame)
ZINTARO_TEXT_SETTING(AndroidAppPackage)
ZINTARO_TEXT_SETTING(IOSAppID)
ZINTARO_INT_SETTING(EnableVideoOnStart)
ZINTARO_INT_SETTING(EnableVideoOnEndgame)
ZINTARO_INT_SETTING(EnableIconOnMenu)
ZINTARO_INT_SETTING(EnableIconOnEndgame)
ZINTARO_INT_SETTING(EnableBannerOnSetting)
ZINTARO_INT_SETTING(EnableBannerOnEndGame)
#undef ZINTARO_TEXT_SETTING
#undef ZINTARO_INT_SETTING

void CrossPromotionController::awake() { claimInstance(instance, this); }

void CrossPromotionController::onDestroy() {
    if (instance == this) instance = nullptr;
}

void CrossPromotionController::SetUrl(const std::string& icon, const std::string& banner, const std::string& video,
                                      const std::string& videoEnd, const std::string& android, const std::string& ios,
                                      int startVideo, int endVideo, int menuIcon, int endIcon, int settingBanner,
                                      int endgameBanner, int enable) {
    iconURL(icon);
    bannerURL(banner);
    videoURL(video);
    videoURLEndgame(videoEnd);
    AndroidAppPackage(android);
    IOSAppID(ios);
    EnableVideoOnStart(startVideo);
    EnableVideoOnEndgame(endVideo);
    EnableIconOnMenu(menuIcon);
    EnableIconOnEndgame(endIcon);
    EnableBannerOnSetting(settingBanner);
    EnableBannerOnEndGame(endgameBanner);
    Weak<CrossPromotionController> self(this);
    GetImage(iconURL(), iconSprite, [self](const Sprite* s) { if (self) self->appIcon = s; });
    GetImage(bannerURL(), bannerSprite, [self](const Sprite* s) { if (self) self->appBanner = s; });
    EnableCrossPromotion = enable == 1;
}

void CrossPromotionController::GetImage(const std::string& url, std::unique_ptr<Sprite>& target,
                                        std::function<void(const Sprite*)> callback) {
    if (url.empty()) return;
    // A new picture each time: a sprite handed out earlier stays as it was until this one is done.
    auto sprite = std::make_shared<std::unique_ptr<Sprite>>(std::make_unique<Sprite>());
    (*sprite)->path = "CrossPromotion";
    (*sprite)->image = PixelImage(1, 1, 0);
    HttpRequest request;
    request.url = url;
    request.maxBytes = maxPictureBytes;
    // Decoding is slow for big pictures: it happens on the download's worker, never in a frame.
    auto decoded = std::make_shared<std::optional<PixelImage>>();
    auto error = std::make_shared<std::string>();
    ++inFlight;
    Weak<CrossPromotionController> self(this);
    std::unique_ptr<Sprite>* slot = &target;  // a member of this controller; used only while self lives
    HttpClient::of(Engine::current()).get(
        request,
        [self, slot, sprite, url, decoded, error, callback = std::move(callback)](const HttpResponse&) {
            if (!self) return;
            --self->inFlight;
            if (*decoded) {
                (*sprite)->image = std::move(**decoded);
                ++(*sprite)->revision;
            } else {
                Log::warning("cross promotion: picture " + url + " not used: " + *error);
            }
            *slot = std::move(*sprite);
            if (callback) callback(slot->get());
        },
        [decoded, error](const HttpResponse& response) {
            if (!response.ok) {
                *error = response.error;
                return;
            }
            *decoded = ImageDecoder::decode(response.body, *error);
        });
}
