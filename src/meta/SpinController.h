#pragma once
#include <array>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

class GameObject;
class Text;

/// The skill spin that opens every chapter of a campaign level: a three-slot reel of skill
/// pictures steps round, one slot wins, and the won skill is given for the chapter (an extra
/// special ball of that IDBalls type, or skill 0: the longer aiming guide). When the reel stops the
/// chapter's bricks move onto the board. Also holds the gift spin's flag handlers, which have no
/// wheel of their own.
///
/// One live instance per play scene; a later one destroys its own object. Put it on an object that
/// stays active (not on a panel it hides): its routines stop with its object.
///
/// Scene references (set by the builder, see SpinPanels.h; none owned, each may be null):
///   spinSkillPanel        child 0 / child 0 / child 1: Text, the title
///                         child 1: result box; its child 0 / child 0 / child 0 the Image, child 1 the Text
///   circleSkillTransform  child 0 holds the slots; each slot: child 0 Image (picture),
///                         child 1 the highlight
/// The HUD's item bar (UIController::itemPanel) child 1 / 0 / 1 / 0 holds the skill badges, each
/// with one child per skill number.
class SpinController : public Behaviour {
public:
    static inline SpinController* instance = nullptr;

    /// Weights of the 17 skills, percent (weighted pick with k = 100).
    static constexpr std::array<int, 17> skillWeights = {22, 15, 11, 11, 3, 2, 9, 3, 2, 4, 4, 3, 2, 2, 3, 2, 2};
    /// Seconds of one reel step: the wait before it and the wait between unlit and lit.
    static constexpr float stepWait = 0.06f;
    static constexpr float lightWait = 0.035f;

    GameObject* spinGiftPanel = nullptr;
    GameObject* circleGiftTransform = nullptr;  ///< not used
    GameObject* spinSkillPanel = nullptr;
    GameObject* circleSkillTransform = nullptr;
    bool isSpinGift = false;
    bool isSpinSkill = false;
    GameObject* spinGiftFreeButton = nullptr;   ///< not used
    GameObject* spinSkillFreeButton = nullptr;  ///< not used
    GameObject* spinGiftRewardButton = nullptr;
    GameObject* spinSkillRewardButton = nullptr;
    /// The skill won by the spin under way; -1 when none.
    int skillNumber = -1;

    void awake() override;
    void start() override;
    void onDestroy() override;

    /// Starts the chapter's skill spin unless one is under way. The board calls it at each chapter
    /// start; when the spin ends the chapter is brought onto the board.
    void spinSkillFree();
    /// Same as spinSkillFree.
    void spinSkillReward();
    /// A skill by the weights; skill 0 becomes 1 when the aiming guide is already long.
    int randomSkill() const;

    /// The whole spin after the start: draw, panel, reel, result and grant.
    Routine spinSkillRoutine();
    /// Steps the reel i times from slot j (each step unlights a slot and lights the next), then
    /// shows the result for winning slot l. size is the number of slots.
    Routine countSpin(int i, int j, int l, int size);
    /// Moves the light from slot j to the winning slot i, blinks it, shows the result box.
    Routine effectFinishSpin(int i, int j);
    /// Writes the shown name of `skill` into `text` (null is skipped).
    static void setNameSkill(int skill, Text* text);
    /// "Aim" for 0 and for any number outside 1..16.
    static std::string nameSkill(int skill);
    /// Grants the skill, hides the panel and brings the chapter onto the board. i is not used.
    void spinSkillFinish(int i);
    /// The grant: the ball or the longer guide, the badge, then the board's turn back.
    void doneSpinSkill();
    void notSpinReward();
    /// A tap on the spin: once the reel shows, it stops at once on the slot it was going to stop
    /// on and the result shows; a tap while the result shows ends the spin. The skill and every
    /// later draw are the same as for a player who waits.
    void hurrySkillSpin();

    // Gift spin: the flag only.
    void spinGiftFree();
    void spinReward();
    void spinGift() {}
    void doneSpinGift() { isSpinGift = false; }
    void notSpinGiftReward();

    /// Slot i of the reel (taken modulo the slot count); null without slots.
    GameObject* slot(int i) const;
    int slotCount() const;

private:
    Routine showHurriedResult();
    /// The end of the spin once its result has shown: the balls' damage reset, then the grant.
    void finishSkillSpin();
    void resetBallDamage();
    RoutineHandle spinRoutine;
    int winnerSlot = -1;       ///< the slot the reel stops on, once drawn
    bool reelShown = false;    ///< the panel is up and its reel may be hurried
    bool damageReset = false;  ///< the balls' damage was reset for this spin

    void registerWithBoard();
    void lightSlot(int i, bool lit, float scale);
    void showSkillBadge(int skill);
    GameObject* resultBox() const;
};
