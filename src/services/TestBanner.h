#pragma once
#include <string>

#include "platform/core/Behaviour.h"

class GameObject;
class Text;

/// The banner strip every simulated ad network shows its banner on: the bottom 150 of the
/// 1920 reference pixels, full width, naming the network. One banner shows at a time; a network
/// hides only its own. Lives on the persistent object next to the test ad overlay.
///
/// Structure (TestBannerCanvas, a Canvas above the scenes' interfaces, below the ad overlay):
///   0 Strip   Image anchored to the bottom edge, height 150
///     0 Text    Text "<network> banner"
///     1 AdMark  Image with child 0 Text "Ad"
class TestBanner : public Behaviour {
public:
    static inline TestBanner* instance = nullptr;
    static constexpr float height = 150;  ///< reference pixels of 1920

    void show(const std::string& network);
    void hide(const std::string& network);
    bool isShowing() const { return !network.empty(); }
    /// The network whose banner is on screen, or empty.
    const std::string& currentNetwork() const { return network; }
    GameObject* strip() const { return stripObject; }

    void awake() override;
    void onDestroy() override;

private:
    GameObject* canvasObject = nullptr;
    GameObject* stripObject = nullptr;
    Text* caption = nullptr;
    std::string network;
};
