/*
 * Collects the panel's children into a SnapCarousel definition and then passes frame time and
 * scroll requests to the carousel. Settings are read once in build, so later changes to the
 * coefficients have no effect on it.
 */
#include "presentation/ScrollingHorizontalUI.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/RectTransform.h"

void ScrollingHorizontalUI::build() {
    built = true;
    yearsButtons.clear();
    SnapCarousel::Def def;
    // axis() is virtual, and build runs after construction, so the vertical subclass gets its own
    // direction here.
    def.axis = axis();
    def.coefficient = coefficient;
    def.minCoefficient = minCoefficient;
    def.startElement = starElement;
    if (yearsScrollingPanel) {
        def.panel = yearsScrollingPanel->getComponent<RectTransform>();
        for (GameObject* child : yearsScrollingPanel->childList()) {
            // Both lists are filled in the same pass, so an element index of the carousel is also
            // an index into yearsButtons.
            yearsButtons.push_back(child);
            def.elements.emplace_back(child->getComponent<RectTransform>());
        }
    }
    if (yearsCenter) def.center = yearsCenter->getComponent<RectTransform>();
    yearsVerticalScroller = SnapCarousel(std::move(def));
    yearsVerticalScroller.start();
}

void ScrollingHorizontalUI::start() { build(); }

void ScrollingHorizontalUI::update() {
    // Covers a frame that arrives before start has built the carousel.
    if (!built) build();
    yearsVerticalScroller.update(Time::unscaledDeltaTime);
}

void ScrollingHorizontalUI::YearsScrollUp() { yearsVerticalScroller.scrollUp(); }

void ScrollingHorizontalUI::YearsScrollDown() { yearsVerticalScroller.scrollDown(); }

void ScrollingHorizontalUI::showElement(int index) {
    // Kept even when already built; before that, build reads it as the starting element.
    starElement = index;
    if (built) yearsVerticalScroller.snapTo(index);
}
