/*
 * Connects the bonus controller to the objects that the board and canvas builders made, then
 * subscribes to the round's end to write the broken and placed brick counts into the matching end
 * panel.
 */
#include "scenes/ModeScenes.h"

#include <string>

#include "modes/GameplayControllerBonus.h"
#include "platform/core/GameObject.h"
#include "platform/render/Text.h"
#include "presentation/UIController.h"
#include "scenes/ModeBoard.h"
#include "scenes/ModeHud.h"

namespace {
// Follows panel, content, second child, and gives null as soon as a step is missing. It relies on
// Count being child 1 in both end panels.
Text* countOf(GameObject* panel) {
    GameObject* content = panel ? panel->child(0) : nullptr;
    GameObject* count = content ? content->child(1) : nullptr;
    return count ? count->getComponent<Text>() : nullptr;
}
}  // namespace

void wireBonusBoard(GameplayControllerBonus& gc, const ModeBoardParts& board, const ModeHudParts& hud) {
    gc.blockList = board.blockList;
    gc.numberEffectList = board.numberEffectList;
    gc.bulletList = board.bulletList;
    gc.effectPool = board.effectPool;
    gc.posBullet = board.posBullet;
    gc.countText = hud.countText;
    Weak<Text> winCount(countOf(hud.ui ? hud.ui->winPanel : nullptr));
    Weak<Text> lostCount(countOf(hud.ui ? hud.ui->lostPanel : nullptr));
    // The handler is stored in the controller's own event, so it holds the controller and texts
    // weakly and does nothing once one it needs is gone.
    Weak<GameplayControllerBonus> self(&gc);
    gc.roundOver.add([self, winCount, lostCount](bool won) {
        GameplayControllerBonus* c = self.get();
        Text* t = won ? winCount.get() : lostCount.get();
        if (!c || !t) return;
        t->text = std::to_string(c->bricksBroken()) + " of " + std::to_string(c->bricksPlaced) + " bricks broken";
    });
}
