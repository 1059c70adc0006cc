#pragma once

class GameObject;
class Scene;

/// The start-up scene "Loading". Structure:
///   Canvas                      Canvas, RectTransform (full screen), Loading
///     LoadingPanel              Image (backdrop); inactive until Loading starts
///       0 Title                 Text "Zintaro"
///       1 ProgressBar           Image (track)
///         0 Fill                Image, filled horizontally from 0: the progress bar
///       2 LoadingText           Text "Loading..."
///   DontDestroyOnload           DontDestroyOnload, SaveGame, Mode, BridgeController, TestAd, TestBanner
///                               (moved to the persistent scene)
///   ServiceController           the service hub with the ads mediation (scenes/ServiceObject.h)
class LoadingScene {
public:
    LoadingScene() = delete;
    static constexpr const char* name = "Loading";
    static void build(Scene& scene);
    /// The object that lives for the whole run with the carrier and the run-long services.
    static GameObject* buildPersistent(Scene& scene);
};
