#pragma once

class GameObject;
class Scene;

/// Builds the long-lived service hub in `scene` (it moves itself to the persistent scene):
///   ServiceController           ServiceController, CrossPromotionController
///     0 AdsController           AdsController
///       0 Admob                 AdmobController
///       1 Applovin              ApplovinController
///       2 AudienceNetwork       FanController
///       3 IronSource            IronController
///       4 UnityAds              UnityAdsController
///       5 Vungle                VungleController
///     1 Community               CommunityController
/// The ad overlays the simulated networks draw on (TestAd, TestBanner) sit on the persistent
/// object beside the bridge. Build it once at start-up; a second hub destroys itself.
GameObject* buildServiceObject(Scene& scene);
