#include "presentation/UIController.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <memory>

#include "board/GameplayController.h"
#include "foundation/SaveGame.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputSystem.h"
#include "platform/Log.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "services/BridgeController.h"

namespace {
const std::map<std::string, int>& effectTable() {
    static const std::map<std::string, int> table = {
        {"HitBall", 3}, {"BlockDie", 4},  {"Electric", 5}, {"HitBlue", 6}, {"HitRed", 7}, {"RocketExplosionEffect", 13},
        {"BoomExplosionEffect", 14}, {"Coin", 15}, {"Gear", 16}, {"Confetti", 17}};
    return table;
}
const std::map<std::string, int>& effectSkillTable() {
    static const std::map<std::string, int> table = {
        {"BulletHorizontalEffect3", 0}, {"BulletHorizontalEffect5", 1}, {"BulletHorizontalEffect7", 2},
        {"BulletVerticalEffect3", 3},   {"BulletVerticalEffect5", 4},   {"BulletVerticalEffect7", 5},
        {"BoomHorizontalEffect", 6},    {"BoomVerticalEffect", 7},      {"Boom+3x3", 8},
        {"Boom+5x5", 9},                {"Boom+7x7", 10},               {"BoomClear3x3", 11},
        {"BoomClear5x5", 12},           {"BoomClear7x7", 13},           {"BoomHorizontalEffect3", 14},
        {"BoomVerticalEffect3", 15}};
    return table;
}
int lookup(const std::map<std::string, int>& table, const std::string& name) {
    auto it = table.find(name);
    return it == table.end() ? -1 : it->second;
}

/// The text under a panel at a child path, or null.
Text* textAt(GameObject* g, std::initializer_list<int> path) {
    for (int i : path) g = g ? g->child(i) : nullptr;
    return g ? g->getComponent<Text>() : nullptr;
}
}  // namespace

void UIController::awake() {
    if (instance && instance != this)
        GameObject::destroy(gameObject());
    else
        instance = this;
    if (SaveGame::instance) {
        SaveGame::instance->listeners.setGold.set(this, [this] { setGold(); });
        SaveGame::instance->listeners.setGear.set(this, [this] { setGear(); });
    }
}

void UIController::start() { init(); }

void UIController::onDestroy() {
    if (SaveGame::instance) {
        SaveGame::instance->listeners.setGold.clear(this);
        SaveGame::instance->listeners.setGear.clear(this);
    }
    if (instance == this) instance = nullptr;
}

void UIController::update() {
    if (instance != this || !Engine::current().config().debug) return;
    auto* input = Engine::current().system<InputSystem>();
    if (!input) return;
    // The board reads R itself when it is present, so the play scene reloads once.
    if (input->keyPressed('r') && !GameplayController::instance) reset(1);
    if (input->keyPressed('t')) onSound(3);
}

void UIController::init() {
    Time::timeScale = 1;
    setGold();
    setGear();
    easeTypeOff = Ease::EaseOutQuint;
}

void UIController::setGold() {
    if (diamondText && SaveGame::instance) diamondText->text = std::to_string(SaveGame::instance->getKey("Gold", 0));
}

void UIController::setGear() {
    if (gearText && SaveGame::instance) gearText->text = std::to_string(SaveGame::instance->getKey("Gear", 0));
}

void UIController::reset(int i) {
    if (i == 0 || i == 1)
        startRoutine(loadScene(i == 0 ? "Menu" : "Gameplay", loadingScenePanel, textAt(loadingScenePanel, {1, 0})));
    else if (i == 2)
        setNoticationText("Coming Soon !!!");
}

Routine UIController::loadScene(std::string sceneName, GameObject* loadingPanel, Text* percentText) {
    Time::timeScale = 1;
    if (percentText) percentText->text = "0%";
    if (loadingPanel) loadingPanel->setActive(true);
    co_await seconds(0.75);
    std::shared_ptr<AsyncOperation> load = Engine::current().scenes().loadSceneAsync(sceneName);
    // The scene switch destroys this controller, which ends the routine with it.
    while (!load->isDone) {
        const int percent = static_cast<int>(std::lround(load->progress / 0.9f * 100.f));
        if (percentText) percentText->text = std::to_string(std::min(100, percent)) + "%";
        co_await nextFrame();
    }
}

void UIController::setNoticationText(const std::string& s) {
    if (noticationText) noticationText->text = s;
    if (noticationTextPanel) noticationTextPanel->setActive(true);
}

void UIController::pause(bool b) { Time::timeScale = b ? 0.f : 1.f; }

void UIController::setNotRaycast() {
    if (!notRaycast || notRaycast->activeSelf()) return;
    notRaycast->setActive(true);
    startRoutine(ienumeratorDelaySetActive(notRaycast, 0.5f, false));
}

Routine UIController::ienumeratorDelaySetActive(GameObject* g, float time, bool b) {
    Weak<GameObject> target(g);
    co_await realSeconds(time);
    if (target && target->activeSelf() != b) target->setActive(b);
}

Routine UIController::delayInvoke(std::function<void()> e, float timeDelay) {
    co_await seconds(timeDelay);
    if (e) e();
}

void UIController::setProcess(float f) {
    if (processImage) processImage->fillAmount = 1 - f;
}

void UIController::setPopupEarn(int gold, int gear, const std::string& itemID, int itemCount) {
    if (!popupEarn) return;
    GameObject* content = popupEarn->child(0);
    auto row = [&](int index, int amount) {
        GameObject* r = content ? content->child(index) : nullptr;
        if (!r) return;
        r->setActive(amount != 0);
        if (Text* t = textAt(r, {0, 1}); t && amount != 0) t->text = "+" + std::to_string(amount);
    };
    row(0, gold);
    row(1, gear);
    row(2, itemCount);
    if (itemCount != 0 && content && content->child(2) && content->child(2)->child(0))
        if (GameObject* pictureObject = content->child(2)->child(0)->child(0))
            if (auto* picture = pictureObject->getComponent<Image>()) picture->sprite = SpriteLibrary::find("Sprites\\Item\\" + itemID);
    popupEarn->setActive(true);
}

void UIController::showInter(bool isNext, std::function<void()> e) {
    const bool tutorialDone = SaveGame::instance && SaveGame::instance->checkKey("IsDoneTurtorial");
    if (tutorialDone && BridgeController::instance) {
        BridgeController::instance->ShowIntersitialAd(isNext, std::move(e));
        return;
    }
    if (e) e();
}

void UIController::resumeButton() {
    showInter(true, [] {
        auto* board = GameplayController::instance;
        if (board && board->pausePanel && board->pausePanel->activeSelf()) {
            Time::timeScale = 1;
            board->pausePanel->setActive(false);
        }
    });
}

void UIController::menuPauseButton() {
    showInter(false, [this] {
        Time::timeScale = 1;
        reset(0);
    });
}

void UIController::menuEndGameButton() {
    showInter(false, [this] {
        Time::timeScale = 1;
        if (auto* board = GameplayController::instance) board->hooks.setTutorial(8);
        reset(0);
    });
}

void UIController::nextEndGameButton() {
    showInter(true, [] {
        if (auto* board = GameplayController::instance) board->nextMap();
    });
}

void UIController::replayEndGameButton() {
    showInter(false, [this] { reset(1); });
}

void UIController::onMusic(int i) {
    if (Time::timeScale > 0.01f) turnOnMusic(i);
}

void UIController::onSound(int i) { turnOnSound(i); }

void UIController::onVibrate(int i) { vibrateOutput(i); }

void UIController::vibrate() { onVibrate(35); }

void UIController::buttonMusic() {
    try {
        onSound(0);
        vibrate();
        setNotRaycast();
    } catch (const std::exception& e) {
        Log::error(std::string("Button feedback failed: ") + e.what());
    }
}

int UIController::effectSlot(const std::string& nameEffect) { return lookup(effectTable(), nameEffect); }

int UIController::effectSkillSlot(const std::string& nameEffect) { return lookup(effectSkillTable(), nameEffect); }

GameObject* UIController::firstInactiveChild(GameObject* slot) {
    if (!slot) return nullptr;
    for (GameObject* g : slot->childList())
        if (!g->activeSelf()) return g;
    return nullptr;
}

GameObject* UIController::setEffect(const std::string& nameEffect, Vector2 pos) {
    const int slot = effectSlot(nameEffect);
    if (slot < 0 || !effectGameplayPool) return nullptr;
    GameObject* g = firstInactiveChild(effectGameplayPool->child(slot));
    if (!g) return nullptr;
    g->transform().setPosition({pos.x, pos.y, 0});
    g->setActive(true);
    return g;
}

void UIController::setEffectSkill(const std::string& nameEffect, Vector2 pos) {
    const int slot = effectSkillSlot(nameEffect);
    if (slot < 0 || !effectBulletSkill) return;
    if (GameObject* g = firstInactiveChild(effectBulletSkill->child(slot))) {
        g->transform().setPosition({pos.x, pos.y, 0});
        g->setActive(true);
    }
}

void UIController::shakeCamera(Vector2 amount, float time, float delay) { ShakePosition(mainCamera, amount, time, delay); }

void UIController::ShakePosition(GameObject* g, Vector2 amount, float time, float delay) {
    if (!g) return;
    TweenParams p;
    p.time = time;
    p.delay = delay;
    p.ease = Ease::EaseInOutBounce;
    Tweens::shakePosition(g, {amount.x, amount.y, 0}, p);
}

void UIController::Jump1(GameObject* g, Vector3 destination, float maxOffset, float time, int type,
                         std::function<void()> e, float delayTime, bool isDontDestroy) {
    if (!g) return;
    // Every flight starts from 0; a stopped one stays where it is, neither placed nor destroyed.
    activeJumpCoroutine1.stop();
    JumpProgress1 = 0;
    isStartJump1 = true;
    activeJumpCoroutine1 =
        startRoutine(jumpRoutine(Weak<GameObject>(g), destination, maxOffset, time, type, std::move(e), delayTime, isDontDestroy));
}

Routine UIController::jumpRoutine(Weak<GameObject> g, Vector3 destination, float maxOffset, float time, int type,
                                  std::function<void()> e, float delayTime, bool isDontDestroy) {
    co_await seconds(delayTime);
    if (!g) co_return;
    const Vector3 start = g->transform().position();
    constexpr float pi = 3.14159265f;
    while (JumpProgress1 <= 1) {
        if (!g) co_return;
        JumpProgress1 += Time::deltaTime * (std::sqrt(std::max(0.f, JumpProgress1)) + 1) / std::max(time, 1e-4f);
        const float p = std::clamp(JumpProgress1, 0.f, 1.f);
        const float h = std::max(std::sin(JumpProgress1 * pi) * maxOffset, 0.f);
        const Vector3 line = start + (destination - start) * p;
        const Vector3 previous = g->transform().position();
        Vector3 next = line;
        if (type != 0) {
            next = destination.x < start.x ? line + Vector3(h, 0, 0) : line - Vector3(h, 0, 0);
            g->transform().setPosition(next);
        } else {
            next = destination.y < start.y ? line - Vector3(0, h, 0) : line + Vector3(0, h, 0);
            g->transform().setPosition(next);
            const Vector2 v{previous.x - next.x, previous.y - next.y};
            if (v.x != 0 || v.y != 0)
                g->transform().localEulerAngles = {0, 0, std::atan2(v.y, v.x) * 180.f / pi + 90.f};
        }
        co_await nextFrame();
    }
    isStartJump1 = false;
    if (!g) co_return;
    g->transform().setPosition(destination);
    if (!isDontDestroy) GameObject::destroy(g.get());
    if (e) e();
}

Routine UIController::delayCountNumber(float timeDelay, Text* t, int start, int finish, int count,
                                       std::function<void()> e, std::function<void()> delayEvent) {
    if (count <= 0) {
        Log::error("delayCountNumber: count must be positive");
        co_return;
    }
    Weak<Component> text = t ? t->weak() : Weak<Component>();
    if (t) t->text = std::to_string(start);
    const int step = (finish - start) / count;
    for (int k = 0; k < count; ++k) {
        if (text) t->text = std::to_string(start + k * step);
        if (delayEvent) delayEvent();
        co_await seconds(timeDelay);
    }
    if (text) t->text = std::to_string(finish);
    if (e) e();
}
