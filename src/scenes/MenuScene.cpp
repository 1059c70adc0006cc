/*
 * Assembles the menu scene on one canvas: hub, backdrop, menu panel, other features' entries,
 * popups, then the shop and menu controllers. Later siblings draw over earlier ones, so the order
 * of the calls is also the stacking order. Builders hand back the objects that are then wired into
 * hub and controller fields.
 */
#include "scenes/MenuScene.h"

#include "art/ArtPaths.h"
#include "meta/MenuController.h"
#include "meta/ShopController.h"
#include "platform/core/GameObject.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "presentation/HudWidgets.h"
#include "scenes/MenuDailyBonus.h"
#include "scenes/MenuMissions.h"
#include "scenes/MenuModes.h"
#include "presentation/UIController.h"
#include "scenes/MenuModes.h"
#include "scenes/HubOverlays.h"
#include "scenes/MenuParts.h"
#include "scenes/TutorialPanels.h"
#include "scenes/MenuShare.h"

namespace {
using W = HudWidgets;
}  // namespace

void MenuScene::build(Scene& scene) {
    GameObject* canvasObject = W::rootCanvas("Canvas", scene, 0);
    // The hub first: the controllers below link to it as they wake.
    UIController* ui = canvasObject->addComponent<UIController>();
    ui->canvas.push_back(canvasObject->getComponent<Canvas>());
    W::image(W::stretched("Backdrop", canvasObject), Color::white(), ArtPaths::menu("Backdrop"))->raycastTarget = false;

    GameObject* menuPanel = W::stretched("MenuPanel", canvasObject);
    MenuParts::levelView(menuPanel);
    MenuParts::topBar(menuPanel, ui);
    // Kept until the shop controller exists further down.
    GameObject* upgradeHint = MenuParts::bottomBar(menuPanel, ui);
    MenuParts::viewEdges(menuPanel);
    MenuParts::giftArea(menuPanel);

    // Entries of other features: one call line each, here, so their buttons lie under the popups.
    buildModesEntry(canvasObject);
    buildMissionEntries(canvasObject, ui);
    buildDailyBonusEntries(canvasObject, ui);

    ui->settingPanel = MenuParts::settingsPopup(canvasObject);
    // Needs the settings popup to exist, and appends to its panel after the children that are
    // found by index.
    buildShareEntry(ui->settingPanel->child(0));
    ui->gunsPanel = MenuParts::gunsPopup(canvasObject);
    ui->shopPanel = MenuParts::shopPopup(canvasObject);
    GameObject* itemOrders = MenuParts::itemOrders(canvasObject);
    MenuParts::rewardPopups(canvasObject, ui);
    HubOverlays::build(canvasObject, ui);

    auto* shop = canvasObject->addComponent<ShopController>();
    // These fields are set once addComponent has returned, so code that runs inside that call
    // cannot read them yet.
    shop->gunButton = upgradeHint;
    shop->itemPanelGameplay = itemOrders;
    canvasObject->addComponent<MenuController>()->menuPanel = menuPanel;
    TutorialPanels::build(scene, TutorialPanels::For::Menu);
}
