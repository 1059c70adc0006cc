/*
 * Lets a script use an item by pressing its real button in the item bar, so the game's own click
 * handling decides what happens. An unknown name, a hidden bar and a missing button each get their
 * own message.
 */
#include "app/ItemCommands.h"

#include "app/ScriptDriver.h"
#include "foundation/ItemSave.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "presentation/UIController.h"

namespace {
using Step = ScriptDriver::Step;
}  // namespace

void registerItemCommands(ScriptDriver& driver) {
    driver.addCommand("use-item", 1, 1, [](const ScriptDriver::Line& l) {
        const std::string& name = l.args[0];
        bool known = false;
        for (const char* n : ItemSave::names) known = known || name == n;
        if (!known) return Step::fail("needs an item: Boom, Freeze, Push or Heal, got '" + name + "'");
        UIController* ui = UIController::instance;
        // The bar is the first child of the item panel; either may be absent outside play.
        GameObject* bar = ui && ui->itemPanel ? ui->itemPanel->child(0) : nullptr;
        if (!bar || !bar->activeInHierarchy()) return Step::fail("no item bar on screen");
        GameObject* slot = bar->find(name);
        Button* button = slot ? slot->getComponent<Button>() : nullptr;
        if (!button || !slot->activeInHierarchy()) return Step::fail("the item bar has no button '" + name + "'");
        // Exit code 1 here marks a refusal by the game, not a wrong script line.
        if (!button->press()) return Step::fail("the button '" + name + "' did not take the click", 1);
        return Step::next();
    });
}
