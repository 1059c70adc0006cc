#include "app/ModeFlow.h"

#include "modes/GameplayControllerBonus.h"
#include "modes/JoysticksBonus.h"
#include "modes/JoysticksPingPong.h"
#include "modes/ModeSwitch.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "presentation/UIController.h"

std::string ModeFlow::activeMode(Engine& engine) {
    Scene* s = engine.scenes().activeScene();
    return s ? ModeSwitch::modeOf(s->name()) : "";
}

ModeFlow::State ModeFlow::state() {
    auto* gc = GameplayControllerBonus::instance;
    if (!gc) return State::NoBoard;
    auto* ui = UIController::instance;
    auto showing = [](GameObject* g) { return g && g->activeInHierarchy(); };
    if (ui && showing(ui->winPanel)) return State::Won;
    if (ui && showing(ui->lostPanel)) return State::Lost;
    if (gc->isGameOver) return State::Playing;  // the panel comes up this frame
    return gc->isPlaying() ? State::Playing : State::Waiting;
}

const char* ModeFlow::stateName(State s) {
    switch (s) {
        case State::NoBoard: return "none";
        case State::Waiting: return "waiting";
        case State::Playing: return "playing";
        case State::Won: return "win";
        case State::Lost: return "lost";
    }
    return "none";
}

OrderedJsonNode ModeFlow::dump(Engine& engine) {
    auto* gc = GameplayControllerBonus::instance;
    if (!gc) return {{"dump", "mode"}, {"error", "no side-mode board in this scene"}};
    GameObject* pool = JoysticksBonus::instance ? JoysticksBonus::instance->ballList
                       : JoysticksPingPong::instance ? JoysticksPingPong::instance->ballList : nullptr;
    int flying = 0;
    if (pool)
        for (GameObject* b : pool->childList())
            if (b->activeSelf()) ++flying;
    return {{"dump", "mode"},        {"mode", activeMode(engine)},   {"state", stateName(state())},
            {"bricks", gc->bricksBroken()}, {"left", gc->countBlocks}, {"placed", gc->bricksPlaced},
            {"rows", gc->rowCount},  {"balls", flying},              {"delay", gc->delayDownBlock},
            {"value", gc->valueBlock}};
}
