#include "scenes/ServiceObject.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "presentation/UIController.h"
#include "scenes/ShareButton.h"
#include "services/AdmobController.h"
#include "services/AdsController.h"
#include "services/ApplovinController.h"
#include "services/CommunityController.h"
#include "services/CrossPromotionController.h"
#include "services/FanController.h"
#include "services/IronController.h"
#include "services/ServiceController.h"
#include "services/UnityAdsController.h"
#include "services/VungleController.h"

GameObject* buildServiceObject(Scene& scene) {
    // The mediation layer finds its adapters when it wakes: the whole tree must exist by then.
    Engine::BuildScope scope;
    GameObject* hub = GameObject::create("ServiceController", scene);
    hub->addComponent<ServiceController>();
    hub->addComponent<CrossPromotionController>();
    GameObject* ads = GameObject::create("AdsController", hub);
    ads->addComponent<AdsController>();
    GameObject::create("Admob", ads)->addComponent<AdmobController>();
    GameObject::create("Applovin", ads)->addComponent<ApplovinController>();
    GameObject::create("AudienceNetwork", ads)->addComponent<FanController>();
    GameObject::create("IronSource", ads)->addComponent<IronController>();
    GameObject::create("UnityAds", ads)->addComponent<UnityAdsController>();
    GameObject::create("Vungle", ads)->addComponent<VungleController>();
    auto* community = GameObject::create("Community", hub)->addComponent<CommunityController>();
    // Every Share control gets the same notice; the scene's interface is looked up when the share
    // is done, as the scene may have changed by then.
    community->onShared = [](const std::string& path) {
        if (UIController::instance) UIController::instance->setNoticationText(shareNotice(path));
    };
    return hub;
}
