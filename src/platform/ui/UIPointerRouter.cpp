#include "platform/ui/UIPointerRouter.h"

#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputBlocker.h"
#include "platform/ui/UIRaycaster.h"

GameObject* UIPointerRouter::targetAt(Vector2 screen) { return UIRaycaster::raycast(screen, Screen::size()); }

void UIPointerRouter::click(GameObject* target) {
    if (target->getComponent<InputBlocker>()) return;
    if (Button* button = target->getComponentInParent<Button>()) button->press();
}

std::unique_ptr<InputSystem> UIPointerRouter::makeInput() {
    return std::make_unique<InputSystem>(std::make_unique<UIPointerRouter>());
}
