/*
 * Runs the skill spin at a chapter's start. The board triggers it through a hook; spinSkillRoutine
 * draws the skill and the winning slot first, so countSpin and effectFinishSpin only animate a
 * settled result. Both the full run and a spin cut short by hurrySkillSpin end in spinSkillFinish,
 * which grants the skill, hides the panel and lets the board go on. The fields isSpinSkill,
 * reelShown, winnerSlot and damageReset tell these paths how far the spin has come.
 */
#include "meta/SpinController.h"
#include "platform/core/SingleInstance.h"

#include <vector>

#include "board/GameplayController.h"
#include "foundation/DontDestroyOnload.h"
#include "foundation/StaticVar.h"
#include "pieces/Ball.h"
#include "pieces/Joysticks.h"
#include "platform/core/GameObject.h"
#include "platform/render/Image.h"
#include "platform/core/Random.h"
#include "platform/render/Sprite.h"
#include "platform/render/Text.h"
#include "presentation/UIController.h"

namespace {

void playSound(int index) {
    if (auto* ui = UIController::instance) ui->onSound(index);
}

const Sprite* skillPicture(int skill) { return SpriteLibrary::find("Sprites/SkillSpin/" + std::to_string(skill)); }

void setPicture(GameObject* g, int skill) {
    if (!g) return;
    if (auto* image = g->getComponent<Image>()) image->sprite = skillPicture(skill);
}

// The three slots are equally likely: weights {30, 30, 30} over k = 90.
int drawSlot() { return StaticVar::randomNumber({30, 30, 30}, 90); }
}  // namespace

void SpinController::awake() {
    // A duplicate leaves here before touching the board's hooks, which stay with the first
    // instance.
    if (!claimInstance(instance, this)) return;
    skillNumber = -1;
    isSpinGift = isSpinSkill = false;
    registerWithBoard();
}

// The board may be built after us; its first chapter starts 0.2 s after its start, so registering
// again here is in time either way.
void SpinController::start() {
    if (instance == this) registerWithBoard();
}

void SpinController::onDestroy() {
    if (instance != this) return;
    instance = nullptr;
    // The spinSkillFree hook holds this in its lambda, so it has to be cleared before the object
    // goes.
    if (auto* board = GameplayController::instance) {
        board->hooks.spinSkillFree.clear(this);
        board->hooks.setNameSkill.clear(this);
    }
}

void SpinController::registerWithBoard() {
    auto* board = GameplayController::instance;
    if (!board) return;
    board->hooks.spinSkillFree.set(this, [this] { spinSkillFree(); });
    board->hooks.setNameSkill.set(this, [](int skill, Text* text) { setNameSkill(skill, text); });
}

void SpinController::spinSkillFree() {
    // The flag stays set until doneSpinSkill, so a second call during a spin changes nothing.
    if (isSpinSkill) return;
    skillNumber = -1;
    isSpinSkill = true;
    if (auto* ui = UIController::instance) ui->setNotRaycast();
    // Reset before the routine starts, because hurrySkillSpin tests these fields: taps in the
    // opening second are ignored until reelShown is set.
    winnerSlot = -1;
    reelShown = damageReset = false;
    spinRoutine = startRoutine(spinSkillRoutine());
}

void SpinController::spinSkillReward() { spinSkillFree(); }

int SpinController::randomSkill() const {
    const int skill = StaticVar::randomNumber(std::vector<int>(skillWeights.begin(), skillWeights.end()), 100);
    // A length of 4 is what doneSpinSkill sets for skill 0, so winning it again would not lengthen
    // the guide. Its 22 in 100 then go to skill 1, which rises from 15 to 37.
    if (skill == 0 && Joysticks::instance && Joysticks::instance->lengthPath == 4) return 1;
    return skill;
}

GameObject* SpinController::slot(int i) const {
    GameObject* slots = circleSkillTransform ? circleSkillTransform->child(0) : nullptr;
    if (!slots || slots->childCount() == 0) return nullptr;
    const int n = slots->childCount();
    // The double modulo wraps negative numbers too: with three slots, -1 gives 2 and 3 gives 0.
    return slots->child(((i % n) + n) % n);
}

int SpinController::slotCount() const {
    GameObject* slots = circleSkillTransform ? circleSkillTransform->child(0) : nullptr;
    return slots ? slots->childCount() : 0;
}

GameObject* SpinController::resultBox() const { return spinSkillPanel ? spinSkillPanel->child(1) : nullptr; }

void SpinController::lightSlot(int i, bool lit, float scale) {
    GameObject* s = slot(i);
    if (!s) return;
    if (GameObject* highlight = s->child(1)) highlight->setActive(lit);
    s->transform().localScale = {scale, scale, 1};
}

Routine SpinController::spinSkillRoutine() {
    co_await seconds(1.0);
    skillNumber = randomSkill();
    const int w = drawSlot();
    winnerSlot = w;
    for (int k = 0; k < slotCount(); ++k) {
        GameObject* s = slot(k);
        // The winning slot gets the drawn skill; the others get a random picture from 0 to 16 that
        // has no effect on the grant.
        setPicture(s ? s->child(0) : nullptr, k == w ? skillNumber : Random::range(0, 9999) % 17);
    }
    // Filled in advance, so both the full finish and a tap need only write the name and show the
    // box.
    if (GameObject* box = resultBox(); box && box->child(0) && box->child(0)->child(0))
        setPicture(box->child(0)->child(0)->child(0), skillNumber);

    if (spinSkillPanel) {
        GameObject* header = spinSkillPanel->child(0) ? spinSkillPanel->child(0)->child(0) : nullptr;
        if (Text* title = header && header->child(1) ? header->child(1)->getComponent<Text>() : nullptr) {
            const int level = DontDestroyOnload::instance ? DontDestroyOnload::instance->level : 0;
            const int chapter = GameplayController::instance ? GameplayController::instance->turnChapter : 0;
            title->text = "Level  " + std::to_string(level + 1) + " - " + std::to_string(chapter);
        }
        spinSkillPanel->setActive(true);
    }
    reelShown = true;
    co_await seconds(1.0);

    const int s = drawSlot();
    if (GameObject* start = slot(s); start && start->child(1)) start->child(1)->setActive(true);
    const int a = Random::range(7, 9);
    // For a = 7, w = 2 and s = 1 the reel makes 23 steps and stands on slot (1 + 23) % 3 = 0;
    // effectFinishSpin then moves the light to slot 2, so the steps need not end on the winner.
    co_await countSpin(3 * a + w, s, w, 3);
}

Routine SpinController::countSpin(int i, int j, int l, int size) {
    // One pass of the loop is one reel step; the step count runs down in i.
    for (;;) {
        co_await seconds(stepWait);
        const int k = (j + 1) % size;
        lightSlot(j, false, 1.0f);
        playSound(SOUND_ROLLING_DOT);
        co_await seconds(lightWait);
        lightSlot(k, true, 1.15f);
        if (i - 1 <= 0) {
            co_await effectFinishSpin(l, k);
            co_return;
        }
        --i;
        j = k;
    }
}

Routine SpinController::effectFinishSpin(int i, int j) {
    co_await seconds(0.05);
    // Unlight j before lighting i: the two may be the same slot, which the other order would leave
    // dark.
    lightSlot(j, false, 1.0f);
    lightSlot(i, true, 1.2f);
    co_await seconds(0.2);

    GameObject* winner = slot(i);
    GameObject* highlight = winner ? winner->child(1) : nullptr;
    for (int k = 1; k <= 5; ++k) {
        if (highlight) highlight->setActive(false);
        playSound(SOUND_ROLLING_DOT);
        // The blinks speed up: dark for 0.2, 0.1, 0.067, 0.05 and 0.04 seconds, lit for 0.1,
        // 0.067, 0.05, 0.04 and finally 0.25.
        co_await seconds(0.2 / k);
        if (highlight) highlight->setActive(true);
        co_await seconds(k + 1 < 6 ? 0.2 / (k + 1) : 0.25);
    }

    GameObject* box = resultBox();
    setNameSkill(skillNumber, box && box->child(1) ? box->child(1)->getComponent<Text>() : nullptr);
    if (box) box->setActive(true);
    playSound(SOUND_ROLLING_CLAIM);
    co_await seconds(0.5);

    lightSlot(i, false, 1.0f);
    resetBallDamage();
    co_await seconds(1.0);
    spinSkillFinish(i);
}

void SpinController::resetBallDamage() {
    // A tap may end the spin after effectFinishSpin has already reset the damage; the flag keeps
    // it to one reset a spin.
    if (damageReset) return;
    damageReset = true;
    if (auto* joy = Joysticks::instance; joy && joy->ballList)
        for (GameObject* g : joy->ballList->childList())
            if (Ball* ball = g->getComponent<Ball>()) ball->resetDamage();
}

void SpinController::hurrySkillSpin() {
    if (!isSpinSkill || !reelShown || winnerSlot < 0) return;
    // Without the stop the old routine would run on and reach spinSkillFinish a second time. A
    // later tap stops showHurriedResult here in the same way.
    spinRoutine.stop();
    for (int k = 0; k < slotCount(); ++k) lightSlot(k, false, 1.0f);
    GameObject* box = resultBox();
    // An active box means the result is already showing, so this tap ends the spin; without a box
    // there is no result to show first.
    if (!box || box->activeSelf()) {
        finishSkillSpin();
        return;
    }
    // The reel's outcome was drawn before it started turning: only the turning is cut short.
    lightSlot(winnerSlot, true, 1.2f);
    setNameSkill(skillNumber, box->child(1) ? box->child(1)->getComponent<Text>() : nullptr);
    box->setActive(true);
    playSound(SOUND_ROLLING_CLAIM);
    spinRoutine = startRoutine(showHurriedResult());
}

Routine SpinController::showHurriedResult() {
    co_await seconds(0.8);
    finishSkillSpin();
}

void SpinController::finishSkillSpin() {
    const int w = winnerSlot;
    lightSlot(w, false, 1.0f);
    resetBallDamage();
    spinSkillFinish(w);
}

// Skills that share a name stay distinct: 7 reads the same as 8, while the picture and
// createBullet still get 7.
std::string SpinController::nameSkill(int skill) {
    switch (skill) {
    case 1: return "Super Ball";
    case 2: return "Mega Ball";
    case 3:
    case 4:
    case 5: return "Horizontal Lightning Ball";
    case 6:
    case 7:
    case 8: return "Vertical Lightning Ball";
    case 9: return "Horizontal Deathly Saws";
    case 10: return "Vertical Deathly Saws";
    case 11:
    case 12:
    case 13: return "Plus Sign Bomb";
    case 14:
    case 15:
    case 16: return "TNT";
    default: return "Aim";
    }
}

void SpinController::setNameSkill(int skill, Text* text) {
    if (text) text->text = nameSkill(skill);
}

void SpinController::spinSkillFinish(int) {
    winnerSlot = -1;
    reelShown = false;
    doneSpinSkill();
    // Hidden again for the next spin, since hurrySkillSpin takes an active box for a result
    // already shown.
    if (GameObject* box = resultBox()) box->setActive(false);
    if (spinSkillPanel) spinSkillPanel->setActive(false);
    if (auto* board = GameplayController::instance) board->goDownBlock();
}

void SpinController::showSkillBadge(int skill) {
    auto* ui = UIController::instance;
    GameObject* g = ui ? ui->itemPanel : nullptr;
    for (int index : {1, 0, 1, 0}) g = g ? g->child(index) : nullptr;
    if (!g) return;
    // Takes the first badge not yet active: with two in use, the third shows the skill. When none
    // is free, nothing changes.
    for (GameObject* badge : g->childList()) {
        if (badge->activeSelf()) continue;
        badge->setActive(true);
        if (GameObject* picture = badge->child(skill)) picture->setActive(true);
        return;
    }
}

void SpinController::doneSpinSkill() {
    auto* board = GameplayController::instance;
    if (skillNumber > 0) {
        if (board) board->createBullet(skillNumber);
    } else if (skillNumber == 0) {
        if (Joysticks::instance) Joysticks::instance->lengthPath = 4;
    }
    // Has to come before the reset below, which loses the skill's number.
    if (skillNumber >= 0) showSkillBadge(skillNumber);
    skillNumber = -1;
    isSpinSkill = false;
    if (board) {
        board->isGameOver = false;
        board->moveBallToPosBullet();
        board->hooks.setTutorial(4);
    }
    // The board is looked up again when the second is over, since it may be gone by then.
    invoke(
        [] {
            if (auto* b = GameplayController::instance) b->checkBrickNew();
        },
        1.0f);
}

// Hides the views only; isSpinSkill and skillNumber keep their values, so this does not end a spin
// under way.
void SpinController::notSpinReward() {
    if (spinSkillRewardButton) spinSkillRewardButton->setActive(false);
    if (spinSkillPanel) spinSkillPanel->setActive(false);
}

// Further calls are ignored until doneSpinGift clears the flag.
void SpinController::spinGiftFree() {
    if (isSpinGift) return;
    isSpinGift = true;
    if (auto* ui = UIController::instance) ui->setNotRaycast();
}

void SpinController::spinReward() { spinGiftFree(); }

void SpinController::notSpinGiftReward() {
    if (spinGiftRewardButton) spinGiftRewardButton->setActive(false);
    if (spinGiftPanel) spinGiftPanel->setActive(false);
}
