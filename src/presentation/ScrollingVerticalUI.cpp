/*
 * Updates the shared carousel first, so result reflects this frame's movement.
 */
#include "presentation/ScrollingVerticalUI.h"

void ScrollingVerticalUI::update() {
    ScrollingHorizontalUI::update();
    result = yearsVerticalScroller.current();
}

void ScrollingVerticalUI::SetDate() { yearsVerticalScroller.snapTo(yearsSet); }
