#pragma once
#include "platform/core/Behaviour.h"

/// Switches to the menu track when the menu opens: the sound controller outlives scenes, so the
/// in-game track would otherwise keep playing over it.
class MenuMusic : public Behaviour {
public:
    void start() override;
};
