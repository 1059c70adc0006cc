#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Weak.h"
#include "platform/ui/SnapCarousel.h"

class GameObject;

/// Turns the children of `yearsScrollingPanel` into a horizontal snapping carousel around the
/// marker `yearsCenter` (both set by the scene; see SnapCarousel for the layout they need). The
/// carousel is built when the component starts (all children present by then) and runs every
/// frame in real time, so it also works in a paused game.
class ScrollingHorizontalUI : public Behaviour {
public:
    GameObject* yearsScrollingPanel = nullptr;
    GameObject* yearsCenter = nullptr;
    float coefficient = 600;
    float minCoefficient = 0.6f;
    int starElement = 0;

    /// The elements, in child order, and the carousel over them (built on start).
    std::vector<GameObject*> yearsButtons;
    SnapCarousel yearsVerticalScroller;

    void start() override;
    void update() override;
    /// One element on / back.
    void YearsScrollUp();
    void YearsScrollDown();
    /// Starts on element `index` when not built yet, else glides there.
    void showElement(int index);

protected:
    virtual SnapCarousel::Axis axis() const { return SnapCarousel::Axis::Horizontal; }
    void build();
    bool built = false;
};
