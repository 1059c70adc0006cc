#pragma once
#include <vector>

#include "platform/core/Vector.h"
#include "platform/core/Weak.h"

class GameObject;
class RectTransform;

/// A row (or column) of interface elements the player drags along one axis. Each element is
/// scaled by its distance from a centre marker, and once the pointer lets go the row glides until
/// the element nearest the marker sits on it. Not a component: the owner calls update() once a
/// frame (ScrollingHorizontalUI / ScrollingVerticalUI in the game).
///
/// Layout it expects: `panel` (the moving parent of the elements) and `center` are children of
/// the same viewport with the same anchors, and the elements are placed by their anchoredPosition
/// inside `panel`. Distances are reference pixels of the canvas. Presses on the viewport or
/// anything in it drag the row; a drag past `dragThreshold` screen pixels no longer clicks.
class SnapCarousel {
public:
    enum class Axis { Horizontal, Vertical };
    struct Def {
        Axis axis = Axis::Horizontal;
        Weak<RectTransform> panel;
        std::vector<Weak<RectTransform>> elements;
        Weak<RectTransform> center;
        float coefficient = 600;    ///< distance at which an element is drawn at half size
        float minCoefficient = 0.6f;  ///< smallest scale
        int startElement = 0;
        float snapSpeed = 12;        ///< 1/s, how fast the row glides to its target
        float dragThreshold = 10;    ///< screen pixels
    };

    SnapCarousel() = default;
    explicit SnapCarousel(Def def);

    /// Puts `startElement` on the centre at once (clamped to the elements).
    void start();
    /// Dragging, gliding and scaling for one frame of `realDelta` seconds.
    void update(float realDelta);

    /// The element nearest the centre (-1 without elements).
    int current() const;
    /// The element the row glides to (-1 without elements).
    int target() const { return targetIndex; }
    /// Glides to element `index` (clamped).
    void snapTo(int index);
    /// One element towards the end of the row / towards its start.
    void scrollUp() { snapTo(targetIndex + 1); }
    void scrollDown() { snapTo(targetIndex - 1); }
    bool isDragging() const { return dragging; }
    int count() const { return static_cast<int>(def.elements.size()); }

    /// The scale of an element `distance` reference pixels from the centre:
    /// max(1 / (1 + distance / coefficient), minCoefficient).
    static float scaleAt(float distance, float coefficient, float minCoefficient);
    /// Distance of element `index` from the centre along the axis (reference pixels).
    float distanceOf(int index) const;

private:
    float along(Vector2 v) const { return def.axis == Axis::Horizontal ? v.x : v.y; }
    float panelOffsetFor(int index) const;
    void setPanelOffset(float offset);
    float panelOffset() const;
    void applyScales();
    void handlePointer();
    Def def;
    int targetIndex = -1;
    bool tracking = false;
    bool dragging = false;
    Vector2 pressPoint;
    Vector2 lastPoint;
};
