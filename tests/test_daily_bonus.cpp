/*
 * Plays the daily bonus through a menu with a movable clock and checks what is saved, shown and
 * paid. The state is one text, the date followed by a first and a second turn, with Null for an
 * unused turn and Claim for a second one earned by a video. A touch on a card stores the turn at
 * once, the payment follows 1.5 s later and the offer of a second turn at 4.5 s, so engine time
 * must run between steps. A turn left unpaid is settled when the menu is next opened.
 */
#include <gtest/gtest.h>

#include "meta/DailyBonus.h"
#include "meta/RealTime.h"
#include "services/TestAd.h"
#include "test_meta_menu.h"

namespace {
GameObject* panel(MetaMenu& m) { return m.find("Canvas/DailyBonusPanel"); }
GameObject* card(MetaMenu& m, int k) { return m.find("Canvas/DailyBonusPanel/Content/Cards")->child(k); }
GameObject* offer(MetaMenu& m) { return m.find("Canvas/DailyBonusPanel/Content/AgainOffer"); }
// One number that rises with gold, gear or a first item; fit for comparing before and after, not
// for amounts.
int wealth(MetaMenu& m) { return m.save().getKey("Gold", 0) + m.save().getKey("Gear", 0) * 1000 + (m.str("Item") != "0-0-0-0"); }
}  // namespace

TEST(DailyBonus, TheFirstTestOfTheDayStoresItAndOpensThePanel) {
    MetaMenu m;
    EXPECT_FALSE(panel(m)->activeSelf());
    m.engine.runSeconds(1.1);
    EXPECT_EQ(m.str("DailyBonus"), "24:12:2026_Null_Null");
    EXPECT_TRUE(panel(m)->activeSelf());
    EXPECT_FALSE(offer(m)->activeSelf());
}

TEST(DailyBonus, OneTurnADayASecondOnlyAfterAVideoAndAgainTheNextDay) {
    MetaMenu m;
    m.engine.runSeconds(1.1);
    const int before = wealth(m);
    ASSERT_TRUE(m.click(card(m, 4)));
    const std::string first = m.str("DailyBonus");
    ASSERT_EQ(first.substr(0, 11), "24:12:2026_");
    EXPECT_EQ(first.substr(first.size() - 5), "_Null");
    DailyBonus::instance->claimDailyBonus(card(m, 2));  // a second touch finds no open turn
    EXPECT_EQ(m.str("DailyBonus"), first);
    // 1.6 s passes the payment at 1.5 s, and the 3.0 s below bring the total to 4.6 s, just past
    // the offer.
    m.engine.runSeconds(1.6);
    EXPECT_GT(wealth(m), before) << "paid 1.5 s after the turn";
    const int afterFirst = wealth(m);
    m.engine.runSeconds(3.0);
    EXPECT_TRUE(offer(m)->activeSelf()) << "the second-turn offer 4.5 s after the turn";
    DailyBonus::instance->claimDailyBonus(card(m, 0));
    EXPECT_EQ(m.str("DailyBonus"), first) << "no second turn without the video";

    ASSERT_TRUE(m.click(offer(m)));
    ASSERT_TRUE(TestAd::instance->close());  // closed early: nothing
    EXPECT_EQ(m.str("DailyBonus"), first);
    ASSERT_TRUE(m.click(offer(m)));
    ASSERT_TRUE(TestAd::instance->watchToEnd());
    // Only the last four characters, Null, are replaced: 24:12:2026_5_Null would become
    // 24:12:2026_5_Claim.
    EXPECT_EQ(m.str("DailyBonus"), first.substr(0, first.size() - 4) + "Claim");
    ASSERT_TRUE(m.click(card(m, 7)));
    EXPECT_EQ(m.str("DailyBonus").substr(0, first.size() - 4), first.substr(0, first.size() - 4));
    m.engine.runSeconds(4.6);
    EXPECT_GT(wealth(m), afterFirst);
    EXPECT_FALSE(panel(m)->activeSelf());
    EXPECT_FALSE(m.find("Canvas/DailyBonusButton")->activeSelf()) << "closed for the rest of the day";

    // The clock moves at once, but RealTime keeps the old date until it refreshes, so the panel
    // must not be opened before that.
    m.advanceHours(24);
    m.engine.runSeconds(3.1);  // RealTime refreshes every 3 s
    DailyBonus::instance->openDailyBonus();
    EXPECT_EQ(m.str("DailyBonus"), "25:12:2026_Null_Null");
    EXPECT_TRUE(panel(m)->activeSelf());
    EXPECT_TRUE(m.find("Canvas/DailyBonusButton")->activeSelf());
}

TEST(DailyBonus, ATurnLeftBeforeItsRevealIsPaidOnceWhenTheMenuIsBack) {
    MetaMenu m;
    m.engine.runSeconds(1.1);
    const int before = wealth(m);
    ASSERT_TRUE(m.click(card(m, 3)));
    m.engine.runSeconds(0.5);  // the reveal still running
    EXPECT_EQ(wealth(m), before);
    m.menu();  // left and back: the first menu's wait for the reveal is gone with it
    // No engine time has run since menu(), so the payment is made while the menu is being opened.
    const int paid = wealth(m);
    EXPECT_GT(paid, before) << "the reward of the turn is kept";
    EXPECT_FALSE(m.save().checkKey("DailyBonusUnpaid"));
    m.engine.runSeconds(6);
    m.menu();
    EXPECT_EQ(wealth(m), paid) << "paid once";
}

TEST(DailyBonus, AnUnpaidTurnThatIsNoRewardPaysNothing) {
    // The false leaves the menu unopened, so that the save can be filled before menu() reads it.
    MetaMenu m("2026-12-24T09:00:00", false);
    const int before = wealth(m);
    m.save().setKey(std::string("12"), "DailyBonusUnpaid");
    m.menu();
    EXPECT_EQ(wealth(m), before);
    EXPECT_FALSE(m.save().checkKey("DailyBonusUnpaid"));
}

TEST(DailyBonus, ABrokenOrOtherDayValueStartsTheDayAfresh) {
    // In turn: an earlier date, a later one, a turn that is no number, a video claim without a
    // first turn, missing parts and empty parts.
    for (const char* stored : {"23:12:2026_1_8", "25:12:2026_1_8", "24:12:2026_x_Null", "24:12:2026_Null_Claim", "24:12:2026", "__"}) {
        MetaMenu m("2026-12-24T09:00:00", false);
        m.save().setKey(std::string(stored), "DailyBonus");
        m.menu();
        m.engine.runSeconds(1.1);
        EXPECT_EQ(m.str("DailyBonus"), "24:12:2026_Null_Null") << stored;
        EXPECT_TRUE(panel(m)->activeSelf()) << stored;
    }
}

TEST(DailyBonus, NoDateNoTurn) {
    MetaMenu m("2026-12-24T09:00:00", false);
    *m.now = std::nullopt;
    m.menu();
    m.engine.runSeconds(1.1);
    // Without a readable clock the date is empty, and nothing is stored under DailyBonus even when
    // the panel is asked for directly.
    EXPECT_EQ(RealTime::instance->dateString, "");
    DailyBonus::instance->openDailyBonus();
    EXPECT_FALSE(panel(m)->activeSelf());
    EXPECT_FALSE(m.save().checkKey("DailyBonus"));
}

TEST(DailyBonus, StateValuesThisGameWrites) {
    struct Case {
        const char* value;
        bool ok;
    };
    // The date must match, a first turn of 9 is too high, the second part may be used only after a
    // first turn, Claim fits only the second part, and a trailing separator is refused.
    const Case cases[] = {{"07:03:2024_Null_Null", true}, {"07:03:2024_1_Null", true}, {"07:03:2024_1_Claim", true},
                          {"07:03:2024_1_8", true},       {"07:03:2024_9_Null", false}, {"07:03:2024_Claim_Null", false},
                          {"07:03:2024_Null_3", false},   {"08:03:2024_1_8", false},  {"07:03:2024_1_8_", false}};
    for (const Case& c : cases) {
        std::string a, b;
        EXPECT_EQ(DailyBonus::parseState(c.value, "07:03:2024", a, b), c.ok) << c.value;
    }
}
