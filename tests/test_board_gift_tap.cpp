#include <gtest/gtest.h>

#include "platform/ui/UIPointerRouter.h"
#include "platform/input/InputSystem.h"
#include "test_board_scene.h"

namespace {
void tap(BoardScene& s, InputSystem* input, Vector2 at) {
    input->injectPointerWorld(PointerEventKind::Press, at);
    s.engine.runFrames(1);
    EXPECT_TRUE(input->pointerOverUI()) << "the tap is the interface's, not an aim";
    input->injectPointerWorld(PointerEventKind::Release, at);
    s.engine.runFrames(2);
}
}  // namespace

TEST(BoardGift, TappingTheGiftOpensItsPanelAndWatchStartsTheVideo) {
    BoardScene s(0, true);
    auto* input = s.engine.addSystem(UIPointerRouter::makeInput());
    s.engine.runSeconds(0.5);
    s.finishSpin();
    GameObject* gift = s.gc->giftLuckyTransform->child(0);
    GameObject* panel = s.gc->giftLuckyTransform->child(1);
    gift->setActive(true);
    gift->transform().setPosition({3.2f, -3.6f, 0});

    tap(s, input, {3.2f, -3.6f});
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_NE(s.gc->typeLucky, -1) << "opening draws the content";
    EXPECT_FALSE(Joysticks::instance->isShooting);

    GameObject* watch = panel->child(0)->child(4);
    ASSERT_NE(watch, nullptr);
    tap(s, input, watch->transform().position());
    EXPECT_TRUE(TestAd::instance->isShowing());
    TestAd::instance->close();
    s.engine.runFrames(2);

    GameObject* later = panel->child(0)->child(5);
    tap(s, input, later->transform().position());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(gift->activeSelf()) << "the gift waits until it expires or is taken";
}
