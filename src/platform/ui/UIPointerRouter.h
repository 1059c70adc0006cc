#pragma once
#include <memory>

#include "platform/input/InputSystem.h"

/// Routes presses to the interface: the topmost raycast target takes the press, and the Button on
/// it (or above it) clicks on release; an input blocker swallows the click.
class UIPointerRouter : public PointerRouter {
public:
    GameObject* targetAt(Vector2 screen) override;
    void click(GameObject* target) override;

    /// The input system every scene with an interface uses.
    static std::unique_ptr<InputSystem> makeInput();
};
