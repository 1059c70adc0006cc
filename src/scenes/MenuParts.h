#pragma once
#include <functional>
#include <string>

#include "platform/core/Vector.h"

class GameObject;
class UIController;

/// Builders of the menu scene's parts (MenuScene.h documents the whole tree). Each takes the
/// parent to build under and the scene's hub; buttons reach the live controllers through their
/// `instance` when pressed.
namespace MenuParts {

/// menuPanel child 0: the scrolling level view (level panel with marker, bonus row and grid).
GameObject* levelView(GameObject* menuPanel);
/// menuPanel children 1 to 4: top bar, bottom bar, the view's edge shades, the gift box area.
void topBar(GameObject* menuPanel, UIController* ui);
GameObject* bottomBar(GameObject* menuPanel, UIController* ui);
void viewEdges(GameObject* menuPanel);
void giftArea(GameObject* menuPanel);

GameObject* settingsPopup(GameObject* canvas);
GameObject* gunsPopup(GameObject* canvas);
GameObject* shopPopup(GameObject* canvas);
/// The item order popups, one child per item in item order.
GameObject* itemOrders(GameObject* canvas);
/// The hub's reward popups (RewardPopups.h), closing on Esc.
void rewardPopups(GameObject* canvas, UIController* ui);

// Shared small pieces.
/// A popup (dimmed backdrop, child 0 the panel) that grows in when shown, shrinks away on close
/// and closes on Esc.
GameObject* animatedPopup(const std::string& name, GameObject* canvas, Vector2 size);
/// A title ribbon at the top edge of a panel.
void ribbon(GameObject* content, const std::string& title, float y, float width = 620);
/// A button with an icon left of its caption (the icon alone when the caption is empty).
GameObject* iconButton(const std::string& name, GameObject* parent, const std::string& caption, const std::string& iconPath,
                       Vector2 at, Vector2 size, const std::string& colour, std::function<void(GameObject*)> onClick);
/// A round close button at a panel's top-right corner that shrinks its popup away.
GameObject* closeButton(GameObject* content, GameObject* popup, Vector2 at);
/// A picture that takes no presses.
GameObject* picture(const std::string& name, GameObject* parent, const std::string& spritePath, Vector2 at, Vector2 size);

}  // namespace MenuParts
