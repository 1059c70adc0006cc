#pragma once

class GameObject;
class UIController;

/// The hub's two reward popups on an interface canvas, assigned to ui->popupEarn and
/// ui->popupEarnPack (both inactive; UIController::setPopupEarn / setPopupEarnPack fill and show
/// them, Claim closes them). Build them after the panels they appear over. Structure:
///   "PopupEarn"        backdrop; 0 "Content" panel: 0 "Gold", 1 "Gear", 2 "Item" rows, each
///                      0 "Box" (0 "Picture" Image, 1 "Amount" Text); 3 "Ribbon", 4 "Claim"
///   "PopupEarnPack"    backdrop; 0 "Slots" panel (six "Slot"s, inactive, each 0 "Gold", 1 "Gear",
///                      2 "Item" as above), 1 "Ribbon", 2 "Claim"
/// The shown rows and slots are centred (GridLayout), so hidden ones leave no hole.
void buildRewardPopups(GameObject* canvas, UIController* ui);
