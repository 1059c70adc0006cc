#pragma once
#include <functional>
#include <string>

#include "platform/core/Behaviour.h"

/// Opens the game's store page and the publisher's pages in the browser, and shares a screenshot
/// of the game. On a child of the service hub (ServiceController::Communnity). The addresses are
/// settings: "urlAndroid" (the store page, which `url` takes), "urlIOS" (the store link prefix,
/// followed by the app's numeric id), "urlFacebook" and "urlInstagram".
class CommunityController : public Behaviour {
public:
    static constexpr const char* sharedFileName = "shared img.png";
    static constexpr const char* shareText = "Zintaro";

    std::string url;
    std::string urlAndroid, urlIOS, urlFacebook, urlInstagram;

    void OpenFacebookOrvik();
    void OpenInstagramOrvik();
    void RateGame();
    /// Starts TakeSSAndShare.
    void ShareGame();
    /// At the end of this frame: writes the whole screen as an RGB picture to "shared img.png" in
    /// the temporary cache folder (replacing the last one), hands it to the desktop's share and
    /// shows a notification naming the file.
    Routine TakeSSAndShare();
    /// The file the last share wrote (empty before the first).
    const std::string& lastSharedFile() const { return sharedPath; }
    int shareCount() const { return shares; }
    /// Told the written file after each share (the interface shows its notification from here).
    std::function<void(const std::string& path)> onShared;

    void awake() override;

private:
    void open(const std::string& address, const char* what);
    std::string sharedPath;
    int shares = 0;
};
