#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"

#include "platform/render/Sprite.h"

/// The settings for promoting another app of the publisher, handed over by the remote
/// configuration, and the promoted app's icon and banner pictures, downloaded and decoded into
/// sprites this controller owns. No screen shows them in this game.
/// One live instance on the service hub, kept across scenes.
class CrossPromotionController : public Behaviour {
public:
    static inline CrossPromotionController* instance = nullptr;
    static constexpr std::size_t maxPictureBytes = 4u << 20;

    const Sprite* appIcon = nullptr;
    const Sprite* appBanner = nullptr;
    bool EnableCrossPromotion = false;
    int isReadyVideo = 0;

    // The twelve settings, each under its own store key of the same name.
    static std::string iconURL();
    static void iconURL(const std::string& v);
    static std::string bannerURL();
    static void bannerURL(const std::string& v);
    static std::string videoURL();
    static void videoURL(const std::string& v);
    static std::string videoURLEndgame();
    static void videoURLEndgame(const std::string& v);
    static std::string AndroidAppPackage();
    static void AndroidAppPackage(const std::string& v);
    static std::string IOSAppID();
    static void IOSAppID(const std::string& v);
    static int EnableVideoOnStart();
    static void EnableVideoOnStart(int v);
    static int EnableVideoOnEndgame();
    static void EnableVideoOnEndgame(int v);
    static int EnableIconOnMenu();
    static void EnableIconOnMenu(int v);
    static int EnableIconOnEndgame();
    static void EnableIconOnEndgame(int v);
    static int EnableBannerOnSetting();
    static void EnableBannerOnSetting(int v);
    static int EnableBannerOnEndGame();
    static void EnableBannerOnEndGame(int v);

    void SetUrl(const std::string& icon, const std::string& banner, const std::string& video, const std::string& videoEnd,
                const std::string& android, const std::string& ios, int startVideo, int endVideo, int menuIcon, int endIcon,
                int settingBanner, int endgameBanner, int enable);
    /// Downloads a picture (https, at most 4 MiB and 4096 pixels a side) into a new sprite held in
    /// `target`, then calls back with it on the main thread. The sprite starts as 1x1 and keeps
    /// that when the download or decoding fails (logged); the callback runs all the same. An empty
    /// address does nothing and never calls back.
    void GetImage(const std::string& url, std::unique_ptr<Sprite>& target, std::function<void(const Sprite*)> callback);
    /// Picture downloads started and not yet called back.
    int downloadsInFlight() const { return inFlight; }

    void awake() override;
    void onDestroy() override;

private:
    int inFlight = 0;
    std::unique_ptr<Sprite> iconSprite, bannerSprite;
};
