#pragma once
#include <array>
#include <string>

#include "platform/core/Behaviour.h"

class GameObject;

/// The daily card bonus: once a day one of nine face-down cards may be turned, a second time after
/// a watched video. The reward is drawn by weight; the card holding it is moved to the spot the
/// player touched. The day state lives in the save value "DailyBonus" (date "_" first "_" second,
/// a turn being "Null", a reward index, or "Claim" for a second turn earned but not taken).
///
/// Panel structure (panel; built by buildDailyBonusEntries, walked by index):
///   child 0 Content
///     child 0 Title, child 1 the date Text
///     child 2 Cards       nine cards named "0".."8" after their reward, laid out by sibling order;
///                         a card's child 0 is its face (child 0 the glow, 1 the picture, 2 the
///                         amount), child 1 its cover
///     child 3 AgainOffer  the second-turn offer; its button calls again()
///     child 4 Close
///   child 1 TurnBlocker   takes presses while a turn plays out; hidden at every day test
class DailyBonus : public Behaviour {
public:
    static inline DailyBonus* instance = nullptr;
    static constexpr int cardCount = 9;

    std::array<int, cardCount> rateItemBonus{40, 38, 8, 1, 1, 2, 3, 3, 4};
    std::string saveDailyBonus = "DailyBonus";
    std::string dateString;

    GameObject* panel = nullptr;   ///< the hub's dailyBonusPanel; may be null
    GameObject* button = nullptr;  ///< the hub's dailyBonusButton; may be null

    void awake() override;
    void start() override;
    void onDestroy() override;
    /// Keeps the panel's date text on RealTime's date.
    void update() override;

    void openDailyBonus();
    void checkDateDailyBonus();
    void resetItem();
    void claimDailyBonus(GameObject* g);
    void openAllItem();
    void again();
    /// Pays the reward of the last turn if it is still unpaid (the store's "DailyBonusUnpaid", written
    /// with the turn), once: the wait ends in the same write as the reward.
    void payUnpaid();

    /// The three parts of a "DailyBonus" value for `day`; false when it is for another day or not a
    /// value this game writes (a broken value starts the day afresh).
    static bool parseState(const std::string& value, const std::string& day, std::string& first, std::string& second);

private:
    GameObject* cards() const;
};
