#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Weak.h"

/// Answers the "setActiveFalsePopupOff" notification that the hub's closers (popupScaleOff and its
/// horizontal and vertical forms) send to the object they shrank: hides `popup`. Put it on the
/// animated panel; a panel without one stays active at its end scale, invisible but still there.
class PopupOffReceiver : public Behaviour {
public:
    /// What the finished close hides: usually the popup's root (backdrop and all). Not owned; when
    /// unset or gone, the animated object itself is hidden.
    Weak<GameObject> popup;

    /// g is the object the closer shrank.
    void setActiveFalsePopupOff(GameObject* g);
};
