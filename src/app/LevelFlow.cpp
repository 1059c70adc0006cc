#include "app/LevelFlow.h"

#include "board/GameplayController.h"
#include "foundation/DontDestroyOnload.h"
#include "foundation/ItemSave.h"
#include "foundation/LevelPack.h"
#include "meta/SpinController.h"
#include "pieces/Ball.h"
#include "pieces/Block.h"
#include "pieces/Joysticks.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "presentation/UIController.h"
#include "services/TestAd.h"

bool LevelFlow::checkLevel(int level, std::string& error, int& exitCode) {
    const auto pack = LevelPack::load(error);
    if (!pack) {
        exitCode = 1;
        return false;
    }
    exitCode = level < 0 || level >= LevelPack::levelCount(*pack) ? 2 : 1;
    return LevelPack::chapters(*pack, level, error).has_value();
}

std::string LevelFlow::failure() {
    auto* gc = GameplayController::instance;
    return gc ? gc->levelError : std::string();
}

bool LevelFlow::startLevel(Engine& engine, int level) {
    if (!DontDestroyOnload::instance) return false;
    DontDestroyOnload::instance->level = level;
    engine.scenes().loadSceneAsync("Gameplay");
    return true;
}

LevelFlow::State LevelFlow::state() {
    auto* gc = GameplayController::instance;
    if (!gc) return State::NoBoard;
    if (!gc->levelError.empty()) return State::Failed;
    auto* ui = UIController::instance;
    auto showing = [](GameObject* g) { return g && g->activeInHierarchy(); };
    if (ui && showing(ui->winPanel)) return State::Won;
    if (ui && showing(ui->lostPanel)) return State::Lost;
    if (ui && showing(ui->deadPanel)) return State::ContinueOffered;
    // A spin or a video covers the board: the player cannot aim through it.
    if (SpinController::instance && SpinController::instance->isSpinSkill) return State::Busy;
    if (TestAd::instance && TestAd::instance->isShowing()) return State::Busy;
    auto* joy = Joysticks::instance;
    if (joy && joy->canShoot()) return State::Ready;
    return State::Busy;
}

OrderedJsonNode LevelFlow::boardDump() {
    auto* gc = GameplayController::instance;
    if (!gc) return {{"dump", "board"}, {"error", "no board in this scene"}};
    OrderedJsonNode balls = OrderedJsonNode::array();
    if (gc->bulletList)
        for (GameObject* b : gc->bulletList->childList())
            if (auto* ball = b->getComponent<Ball>(); ball && !b->isDestroyQueued()) balls.push_back(static_cast<int>(ball->IDBalls));
    OrderedJsonNode grid = OrderedJsonNode::array();
    for (auto& row : gc->mapBlockGameObject) {
        OrderedJsonNode cells = OrderedJsonNode::array();
        for (auto& cell : row) cells.push_back({{"type", static_cast<int>(cell.type)}, {"value", cell.value}});
        grid.push_back(std::move(cells));
    }
    OrderedJsonNode bricks = OrderedJsonNode::array();
    if (gc->blockList)
        for (GameObject* g : gc->blockList->childList()) {
            auto* b = g->getComponent<Block>();
            if (!b || g->isDestroyQueued()) continue;
            Vector3 p = g->transform().position();
            bricks.push_back({{"type", static_cast<int>(b->IdBrick)}, {"x", b->x}, {"y", b->y}, {"value", b->value},
                              {"wx", p.x}, {"wy", p.y}});
        }
    OrderedJsonNode items = OrderedJsonNode::array();
    for (int count : ItemSave::counts()) items.push_back(count);
    auto* joy = Joysticks::instance;
    const int level = DontDestroyOnload::instance ? DontDestroyOnload::instance->level : 0;
    return {{"dump", "board"},         {"level", level},
            {"turnChapter", gc->turnChapter}, {"turnPlay", gc->turnPlay},
            {"blood", gc->bloodCharacter},    {"maxBlockCount", gc->maxBlockCount},
            {"isGameOver", gc->isGameOver},   {"isShooting", joy ? joy->isShooting : false},
            {"goldLevel", gc->goldLevel},     {"gearLevel", gc->gearLevel},
            {"balls", balls},                 {"grid", grid},
            {"bricks", bricks},
            {"gun", joy ? static_cast<int>(joy->IDGun) : 0},
            {"items", items},
            {"countFreezeItem", gc->countFreezeItem}};
}
