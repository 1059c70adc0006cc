#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/ui/Button.h"
#include "test_spin_scene.h"

namespace {
float normalised(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    return d < 0 ? d + 360.0f : d;
}
}  // namespace

TEST(StarSpin, WheelTurnsNineTimesPlusTheSegmentOffset) {
    // Clockwise by 9 x 360 + (8 - value) x 45, plus the little the last slow frames overshoot.
    for (int value = 0; value < 8; ++value) {
        const float nominal = 9 * 360.0f + static_cast<float>(8 - value) * 45.0f;
        const float turned = Spin3StarController::turnFor(value, 9);
        EXPECT_GE(turned, nominal) << "value " << value;
        EXPECT_LE(turned, nominal + 2.0f) << "value " << value;
    }
    // Slow at both ends, fastest half-way.
    EXPECT_NEAR(Spin3StarController::stepAt(1.0f), 0.5f, 1e-4f);
    EXPECT_NEAR(Spin3StarController::stepAt(0.5f), 20.5f, 1e-4f);
    EXPECT_NEAR(Spin3StarController::stepAt(0.0f), 0.5f, 1e-4f);
}

TEST(StarSpin, PoolValuesFallToTheirSegments) {
    const Spin3StarController rates;
    const std::vector<int> rate(rates.rate.begin(), rates.rate.end());
    const std::vector<std::pair<int, int>> cases = {{0, 0},   {9, 0},   {10, 1},  {59, 1},  {60, 2},  {409, 2},
                                                    {410, 3}, {489, 3}, {490, 4}, {499, 4}, {500, 5}, {599, 5},
                                                    {600, 6}, {899, 6}, {900, 7}, {999, 7}, {1009, 0}};
    for (auto [v, segment] : cases) EXPECT_EQ(Mode::pickFrom({v}, rate, 1000), segment) << "pool value " << v;
}

TEST(StarSpin, EverySegmentPaysItsRewardWithItsPopup) {
    struct Case {
        int segment;
        int gold, gear;
        std::string items;
        int popupRow;
        std::string popupText;
    };
    const Case cases[] = {
        {0, 50000, 0, "0-0-0-0", 0, "+50000"}, {1, 0, 0, "1-0-0-0", 2, "+1"}, {2, 0, 3, "0-0-0-0", 1, "+3"},
        {3, 0, 0, "0-1-0-0", 2, "+1"},         {4, 0, 20, "0-0-0-0", 1, "+20"}, {5, 0, 0, "0-0-1-0", 2, "+1"},
        {6, 0, 5, "0-0-0-0", 1, "+5"},         {7, 0, 0, "0-0-0-1", 2, "+1"},
    };
    for (const Case& c : cases) {
        SpinScene s;
        s.save->setKey("0-0-0-0", "Item");
        const int gold = s.gold(), gear = s.gear();
        s.ui->StarSpinPanel->setActive(true);
        s.star->finishSpin(c.segment);
        EXPECT_EQ(s.gold() - gold, c.gold) << "segment " << c.segment;
        EXPECT_EQ(s.gear() - gear, c.gear) << "segment " << c.segment;
        EXPECT_EQ(s.items(), c.items) << "segment " << c.segment;
        ASSERT_TRUE(s.ui->popupEarn->activeSelf());
        for (int row = 0; row < 3; ++row) EXPECT_EQ(s.popupRow(row)->activeSelf(), row == c.popupRow);
        EXPECT_EQ(s.popupText(c.popupRow), c.popupText);
        // The panel closes 2.5 real seconds later, also while the game is paused.
        Time::timeScale = 0;
        s.board.engine.runSeconds(2.3f);
        EXPECT_TRUE(s.ui->StarSpinPanel->activeSelf());
        s.board.engine.runSeconds(0.4f);
        EXPECT_FALSE(s.ui->StarSpinPanel->activeSelf());
        Time::timeScale = 1;
    }
}

TEST(StarSpin, OnlyAWatchedVideoTurnsTheWheelAndItStopsOnTheDrawnSegment) {
    SpinScene s;
    s.save->setKey("0-0-0-0", "Item");
    s.poolValue(450);  // segment 3: one Freeze
    GameObject* panel = s.ui->StarSpinPanel;
    panel->setActive(true);
    GameObject* control = s.star->spinControl();
    ASSERT_NE(control, nullptr);

    s.star->spin();
    ASSERT_TRUE(TestAd::instance->isShowing());
    TestAd::instance->close();
    s.board.engine.runSeconds(6.0f);
    EXPECT_TRUE(control->activeSelf());
    EXPECT_FLOAT_EQ(s.star->wheel()->transform().localEulerAngles.z, 0.0f);
    EXPECT_EQ(s.items(), "0-0-0-0");

    control->getComponent<Button>()->press();
    ASSERT_TRUE(TestAd::instance->isShowing());
    TestAd::instance->watchToEnd();
    EXPECT_FALSE(control->activeSelf());
    // The slow ends make the turn last about 7.7 s at 60 frames a second, then 1.6 s of blink and claim.
    s.board.engine.runSeconds(6.0f);
    EXPECT_EQ(s.items(), "0-0-0-0") << "still turning";
    s.board.engine.runSeconds(4.0f);

    EXPECT_EQ(s.items(), "0-1-0-0");
    const float z = s.star->wheel()->transform().localEulerAngles.z;
    EXPECT_NEAR(z, -Spin3StarController::turnFor(3, 9), 0.05f);
    EXPECT_NEAR(normalised(z), 3 * 45.0f, 2.0f) << "segment 3 under the pointer";
    for (int k = 0; k < 8; ++k) EXPECT_EQ(s.star->segmentHighlight(k)->activeSelf(), k == 3) << "segment " << k;
    EXPECT_EQ(s.recorder->count(30), 3) << "the blink sounds each time it lights";
    EXPECT_EQ(s.recorder->count(18), 1);
    s.board.engine.runSeconds(3.0f);
    EXPECT_FALSE(panel->activeSelf());
}
