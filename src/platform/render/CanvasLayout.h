#pragma once
#include <functional>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/core/Vector.h"

class Canvas;
class GameObject;

/// An axis-aligned rectangle in an object's own frame (origin at its pivot), or on the screen.
struct UIRect {
    Vector2 min;
    Vector2 max;
    Vector2 size() const { return max - min; }
    bool contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

/// Screen-pixel clipping rectangle inherited from RectMask2D ancestors.
struct ScreenClip {
    bool active = false;
    UIRect rect;
    bool contains(Vector2 p) const { return !active || rect.contains(p); }
};

/// One laid-out canvas object: the mapping from its frame to screen pixels and its rectangle.
struct UINode {
    GameObject* object = nullptr;
    Affine2D toScreen;
    UIRect rect;
    ScreenClip clip;
    float canvasScale = 1;  ///< screen pixels per reference pixel of the canvas
};

/// RectTransform layout of canvas trees. A node's pivot is the origin of its frame; anchors pick
/// points of the parent rectangle, sizeDelta is added to the anchors' span, and the object's
/// Transform adds its localPosition (reference pixels), rotation and scale about the pivot.
/// An object without a RectTransform fills its parent (stretched anchors, no size change).
class CanvasLayout {
public:
    /// Enabled canvases on active objects with no canvas above them, in tree order.
    static std::vector<Canvas*> rootCanvases();
    /// Screen-space canvases in draw order (sortingOrder, then tree order): last drawn is topmost.
    static std::vector<Canvas*> screenCanvasesInDrawOrder();

    /// The root node of a canvas. `worldView` maps world to screen (used by world-space canvases).
    static UINode rootNode(Canvas& canvas, Vector2 screenPixels, const Affine2D& worldView);
    /// Visits the active objects below `root` (root included) parents first, siblings in order.
    static void walk(const UINode& root, const std::function<void(const UINode&)>& visit);
    /// Lays out one child of a node.
    static UINode childNode(const UINode& parent, GameObject& child);

    /// Screen pixels per reference pixel for an object under a screen-space canvas (1 without one).
    static float scaleFactorFor(GameObject& object, Vector2 screenPixels);
    /// The laid-out node of an object under a canvas; false when it has none or is inactive.
    static bool nodeOf(GameObject& object, Vector2 screenPixels, UINode& out);
};
