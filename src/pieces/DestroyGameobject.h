#pragma once
#include "platform/core/Behaviour.h"

/// Two switches for scene controls to call: setActive hides the parent of this object (a panel
/// closed from inside), setActive1 hides this object itself.
class DestroyGameobject : public Behaviour {
public:
    void setActive();
    void setActive1();
};
