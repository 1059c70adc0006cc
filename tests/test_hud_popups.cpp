// The play scene's popups open and close with the hub's scale animations, in real time.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Button.h"
#include "platform/core/Time.h"
#include "presentation/PopupOffReceiver.h"
#include "test_board_scene.h"

namespace {
GameObject* findNamed(GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->name() == name) return root;
    for (GameObject* c : root->childList())
        if (GameObject* g = findNamed(c, name)) return g;
    return nullptr;
}

bool press(GameObject* root, const std::string& name) {
    GameObject* g = findNamed(root, name);
    Button* b = g ? g->getComponent<Button>() : nullptr;
    return b && b->press();
}

/// 0.4 s of closing at 60 frames a second, plus a frame for the completion.
constexpr int closeFrames = 26;
constexpr int openFrames = 32;
}  // namespace

TEST(HudPopupBindings, PausePopupGrowsWhilePausedAndResumeHidesIt) {
    BoardScene s;
    s.finishSpin();
    GameObject* content = s.gc->pausePanel->child(0);
    s.gc->pauseButton->setActive(true);  // shown once the tutorial is done
    ASSERT_TRUE(press(s.ui->gameObject(), "PauseButton"));
    EXPECT_TRUE(s.gc->pausePanel->activeSelf());
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_EQ(content->transform().localScale, Vector3(0, 0, 0));
    s.engine.runFrames(openFrames);
    EXPECT_EQ(content->transform().localScale, Vector3(1, 1, 1)) << "grows in real time";
    EXPECT_EQ(Time::timeScale, 0) << "the opener's completion must not resume the game";

    ASSERT_TRUE(press(s.gc->pausePanel, "Resume"));
    EXPECT_FALSE(s.gc->pausePanel->activeSelf());
    EXPECT_EQ(Time::timeScale, 1);
}

TEST(HudPopupBindings, DeclinedContinueShrinksAwayBeforeTheLostPanelAndReopensGrown) {
    BoardScene s;
    s.finishSpin();
    s.gc->isGameOver = true;
    s.gc->setContinue();
    GameObject* content = s.ui->deadPanel->child(0);
    s.engine.runFrames(openFrames);
    ASSERT_EQ(content->transform().localScale, Vector3(1, 1, 1));

    ASSERT_TRUE(press(s.ui->deadPanel, "NoThanks"));
    s.engine.runFrames(5);
    EXPECT_TRUE(s.ui->deadPanel->activeSelf()) << "still shrinking";
    EXPECT_LT(content->transform().localScale.x, 1.f);
    s.engine.runFrames(closeFrames - 5);
    EXPECT_FALSE(s.ui->deadPanel->activeSelf()) << "hidden, backdrop and all, once shrunk";
    EXPECT_EQ(content->transform().localScale, Vector3(0, 0, 1));
    s.engine.runFrames(10);
    EXPECT_TRUE(s.ui->lostPanel->activeSelf());

    // Shown again, the offer grows from nothing rather than staying at its closed scale.
    s.ui->deadPanel->setActive(true);
    EXPECT_EQ(content->transform().localScale, Vector3(0, 0, 0));
    s.engine.runFrames(openFrames);
    EXPECT_EQ(content->transform().localScale, Vector3(1, 1, 1));
}

TEST(HudPopupBindings, StarWheelCloseWorksWhilePaused) {
    BoardScene s;
    s.finishSpin();
    s.ui->StarSpinPanel->setActive(true);
    s.engine.runFrames(openFrames);
    Time::timeScale = 0;
    ASSERT_TRUE(press(s.ui->StarSpinPanel, "CloseButton"));
    s.engine.runFrames(closeFrames);
    EXPECT_FALSE(s.ui->StarSpinPanel->activeSelf());
    EXPECT_EQ(s.ui->StarSpinPanel->child(0)->child(4)->name(), "SpinButton") << "the spin control stays child 4";
}

TEST(HudPopupBindings, BannerGrowsAndShrinksSidewaysAndANewMessageKeepsItUp) {
    BoardScene s;
    s.finishSpin();
    GameObject* banner = s.ui->noticationTextPanel;
    s.ui->setNoticationText("Coming Soon !!!");
    EXPECT_EQ(banner->transform().localScale, Vector3(1, 0, 0));
    s.engine.runFrames(openFrames);
    EXPECT_EQ(banner->transform().localScale, Vector3(1, 1, 1));

    ASSERT_TRUE(banner->getComponent<Button>()->press());
    s.engine.runFrames(closeFrames);
    EXPECT_FALSE(banner->activeSelf());
    EXPECT_EQ(banner->transform().localScale, Vector3(1, 0, 1));

    s.ui->setNoticationText("first");
    s.engine.runFrames(openFrames);
    ASSERT_TRUE(banner->getComponent<Button>()->press());
    s.engine.runFrames(10);
    s.ui->setNoticationText("second");
    s.engine.runFrames(closeFrames);
    EXPECT_TRUE(banner->activeSelf()) << "the message arrived while the banner was closing";
    EXPECT_EQ(banner->transform().localScale, Vector3(1, 1, 1));
    EXPECT_EQ(s.ui->noticationText->text, "second");
}
