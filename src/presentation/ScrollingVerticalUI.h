#pragma once
#include "presentation/ScrollingHorizontalUI.h"

/// The vertical form of ScrollingHorizontalUI; it also keeps the element nearest the centre as
/// its result and can snap to `yearsSet` on request.
class ScrollingVerticalUI : public ScrollingHorizontalUI {
public:
    int yearsSet = 0;
    /// The element nearest the centre after the last frame (-1 without elements).
    int result = -1;

    void update() override;
    /// Glides to element `yearsSet`.
    void SetDate();

protected:
    SnapCarousel::Axis axis() const override { return SnapCarousel::Axis::Vertical; }
};
