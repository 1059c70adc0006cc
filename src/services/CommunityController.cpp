#include "services/CommunityController.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/render/RenderSystem.h"
#include "foundation/GameSettings.h"

void CommunityController::awake() {
    urlAndroid = GameSettings::text("urlAndroid", "");
    urlIOS = GameSettings::text("urlIOS", "");
    urlFacebook = GameSettings::text("urlFacebook", "");
    urlInstagram = GameSettings::text("urlInstagram", "");
    url = urlAndroid;
}

void CommunityController::open(const std::string& address, const char* what) {
    if (address.empty() || !Device::of(Engine::current()).openAddress(address))
        Log::warning(std::string("community: no address the device opens for ") + what);
}

void CommunityController::OpenFacebookOrvik() { open(urlFacebook, "the Facebook page"); }
void CommunityController::OpenInstagramOrvik() { open(urlInstagram, "the Instagram page"); }
void CommunityController::RateGame() { open(url, "the store page"); }

void CommunityController::ShareGame() { startRoutine(TakeSSAndShare()); }

Routine CommunityController::TakeSSAndShare() {
    co_await endOfFrame();
    Engine& engine = Engine::current();
    auto* render = engine.system<RenderSystem>();
    Device& device = Device::of(engine);
    const std::string path = device.temporaryCacheFolder() + "/" + sharedFileName;
    if (!render || !render->screenshotRGB(path)) {
        Log::warning("community: the screenshot could not be written; nothing shared");
        co_return;
    }
    sharedPath = path;
    ++shares;
    device.shareFile(path, url, shareText);
    if (onShared) onShared(path);
}
