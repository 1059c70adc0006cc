#pragma once
#include <functional>
#include <string>

#include "platform/core/Vector.h"

class GameObject;
class Scene;
class Image;
class Text;

/// Small builders for interface objects of a canvas. Positions and sizes are canvas
/// reference pixels (1080 x 1920); every object gets a RectTransform.
class HudWidgets {
public:
    HudWidgets() = delete;
    /// A root canvas of `scene` filling the screen, scaled from 1080 x 1920 with `match`
    /// (0 = fit width, 1 = fit height).
    static GameObject* rootCanvas(const std::string& name, Scene& scene, float match, int sortingOrder = 0);
    /// An object filling its parent.
    static GameObject* stretched(const std::string& name, GameObject* parent);
    /// An object at `position` (from the parent's centre) of `size`.
    static GameObject* boxed(const std::string& name, GameObject* parent, Vector2 position, Vector2 size);
    static Image* image(GameObject* g, Color color, const std::string& spritePath = "");
    static Text* label(const std::string& name, GameObject* parent, const std::string& text, Vector2 position,
                       int fontSize, Vector2 size = {900, 120});
    /// A button with a label; `onClick` gets the pressed object.
    static GameObject* button(const std::string& name, GameObject* parent, const std::string& caption, Vector2 position,
                              Vector2 size, const std::string& colour, std::function<void(GameObject*)> onClick);
    /// A picture (an ArtPaths path) that takes no presses.
    static GameObject* icon(GameObject* parent, const char* name, const std::string& art, Vector2 at, Vector2 size);
    /// A button with an icon (ArtPaths::icon name) left of its caption, or alone and centred when
    /// the caption is empty.
    static GameObject* iconButton(const std::string& name, GameObject* parent, const std::string& caption,
                                  const char* iconName, Vector2 at, Vector2 size, const std::string& colour,
                                  std::function<void(GameObject*)> onClick);
    /// A full-screen popup: a dimmed backdrop (taking presses) whose child 0 is a centred panel.
    /// Returns the popup; its child 0 is the panel to fill. Inactive.
    static GameObject* popup(const std::string& name, GameObject* parent, Vector2 panelSize);
};
