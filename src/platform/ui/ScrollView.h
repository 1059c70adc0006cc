#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Vector.h"
#include "platform/core/Weak.h"

class RectTransform;
class Scrollbar;

/// A vertical scroll view on a canvas object (the viewport). Its `content` is expected anchored
/// to the viewport's top with pivot y = 1, so content.anchoredPosition.y is how far it is scrolled
/// down, in reference pixels, from 0 (top) to contentHeight − viewportHeight (bottom).
/// A press on the viewport or anything in it followed by a vertical drag moves the content with
/// the pointer; once the drag passes `dragThreshold` the press no longer clicks a button.
/// The viewport clips its content (a RectMask2D is added when missing).
class ScrollView : public Behaviour {
public:
    Weak<RectTransform> content;
    Weak<Scrollbar> verticalScrollbar;
    float dragThreshold = 10;  ///< screen pixels
    /// Reference pixels one wheel notch scrolls while the pointer is over the viewport.
    float wheelStep = 160;

    /// 1 at the top, 0 at the bottom; 1 when the content fits the viewport.
    float normalizedPosition() const;
    /// Scrolls to a normalised position (clamped to 0..1).
    void setNormalizedPosition(float value);
    /// How far the content can move, in reference pixels (0 when it fits).
    float scrollRange() const;
    bool isDragging() const { return dragging; }

    void awake() override;
    void update() override;

private:
    void clampContent();
    bool pointerOverViewport(Vector2 screenPoint) const;
    void syncScrollbar();
    bool tracking = false;
    bool dragging = false;
    Vector2 pressPoint;
    Vector2 lastPoint;
    float lastWritten = -1;
};
