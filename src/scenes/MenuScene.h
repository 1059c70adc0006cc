#pragma once

class Scene;

/// The menu scene "Menu". Structure so far:
///   Canvas          Canvas, RectTransform (full screen)
///     Title         Text "Zintaro"
class MenuScene {
public:
    MenuScene() = delete;
    static constexpr const char* name = "Menu";
    static void build(Scene& scene);
};
