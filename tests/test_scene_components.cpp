/*
 * Runs tween, carousel, show-event and page-opening components inside a real Engine and checks the
 * state they leave on their objects. The scene tests build a small object tree, fill in the public
 * fields of a component, then advance simulated time with runFrames or runSeconds before reading
 * transforms, images or event counts. Fields have to be set before the object is shown or the
 * first frame runs, because that is when the components take them up. CarouselScene is the shared
 * setup of the drag test; the pure scale formula and the shipped settings are checked without an
 * engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/input/InputSystem.h"
#include "platform/io/Resources.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/RectTransform.h"
#include "platform/ui/SnapCarousel.h"
#include "platform/ui/UIPointerRouter.h"
#include "presentation/HudWidgets.h"
#include "presentation/OnEnabledGameObject.h"
#include "presentation/ScrollingHorizontalUI.h"
#include "presentation/ScrollingVerticalUI.h"
#include "presentation/TweenAlpha.h"
#include "presentation/TweenFill.h"
#include "presentation/TweenScale.h"
#include "presentation/TweenShake.h"
#include "services/BridgeController.h"
#include "foundation/GameSettings.h"

namespace {
// Time::timeScale is static and outlives the Engine of a test, so the destructor puts it back to 1
// however the test ends. Without it, later tests would run with time stopped.
struct TimeScaleGuard {
    ~TimeScaleGuard() { Time::timeScale = 1; }
};
}  // namespace

TEST(TweenComponents, PlayWhenShownFromTheStartValueAndReportStartAndEndOnce) {
    Engine engine;
    TimeScaleGuard guard;
    GameObject* g = GameObject::create("Panel");
    // Hidden before the component is added, so the run can't begin until from, to and both times
    // are filled in.
    g->setActive(false);
    auto* scale = g->addComponent<TweenScale>();
    scale->from = {0, 0, 1};
    scale->to = {1, 1, 1};
    scale->tweenTime = 0.5f;
    scale->waitTime = 0.2f;
    int started = 0, completed = 0;
    scale->onStart.add([&] { ++started; });
    scale->onComplete.add([&] { ++completed; });
    // 3 is neither the start nor the end value, so reading 0 after the show proves that the tween
    // itself wrote the scale.
    g->transform().localScale = {3, 3, 3};
    Time::timeScale = 0;  // a paused game still animates its popups
    g->setActive(true);
    EXPECT_FLOAT_EQ(g->transform().localScale.x, 0) << "placed at the start value at once";
    engine.runFrames(6);  // 0.1 s: still waiting
    EXPECT_EQ(started, 0);
    // Together with the 6 frames above this makes 66 frames, 1.1 s at 60 per second, past the 0.2
    // s wait plus the 0.5 s tween.
    engine.runFrames(60);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(g->transform().localScale.x, 1);

    // Shown again: a new run from the start.
    g->setActive(false);
    // Hiding and showing is enough to restart; the handlers stay registered, so the completed
    // count goes on from 1 to 2.
    g->setActive(true);
    EXPECT_FLOAT_EQ(g->transform().localScale.x, 0);
    engine.runFrames(60);
    EXPECT_EQ(completed, 2);
}

TEST(TweenComponents, FillAlphaAndShakeReachTheirEnds) {
    Engine engine;
    GameObject* canvas = HudWidgets::rootCanvas("Canvas", engine.scenes().persistentScene(), 0);
    GameObject* g = HudWidgets::boxed("Bar", canvas, {40, 10}, {100, 20});
    Image* image = HudWidgets::image(g, Color::white());
    auto* fill = g->addComponent<TweenFill>();
    fill->to = 0.75f;
    auto* alpha = g->addComponent<TweenAlpha>();
    alpha->from = 1;
    alpha->to = 0.25f;
    auto* shake = g->addComponent<TweenShake>();
    shake->tweenTime = 0.4f;
    // 10 frames are about 0.17 s, well inside the 0.4 s shake. The position has to be sampled in
    // flight, since at the end it is back at 40 and would look as if nothing had moved.
    engine.runFrames(10);
    bool moved = std::fabs(g->getComponent<RectTransform>()->anchoredPosition.x - 40) > 0.5f;
    // 50 frames in all, about 0.83 s, by which time the fill and alpha tweens must also be over on
    // their default durations.
    engine.runFrames(40);
    EXPECT_TRUE(moved) << "the shake moves the object";
    // Nothing in this test sets filled; fillAmount alone would be no proof that the bar is drawn
    // partly.
    EXPECT_TRUE(image->filled);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.75f);
    EXPECT_FLOAT_EQ(image->color.a, 0.25f);
    EXPECT_FLOAT_EQ(g->getComponent<RectTransform>()->anchoredPosition.x, 40) << "a shake ends where it began";
    EXPECT_FLOAT_EQ(g->getComponent<RectTransform>()->anchoredPosition.y, 10);
}

TEST(OnEnabledGameObjectTest, StartsOnShowAndCompletesAfterTheGivenTime) {
    Engine engine;
    GameObject* g = GameObject::create("Banner");
    g->setActive(false);
    auto* events = g->addComponent<OnEnabledGameObject>();
    int started = 0, completed = 0;
    events->onStart.add([&] { ++started; });
    events->onComplete.add([&] { ++completed; });
    g->setActive(true);
    // No frame has run yet, so onStart has to fire inside setActive itself.
    EXPECT_EQ(started, 1);
    // Completion is due 0.5 s from this call: not yet at 0.45 s, but past at 0.55 s.
    events->finish(0.5f);
    engine.runSeconds(0.45);
    EXPECT_EQ(completed, 0);
    engine.runSeconds(0.1);
    EXPECT_EQ(completed, 1);
    events->setAnimationGraphic("Nothing");  // no animation player: nothing happens
    engine.runSeconds(1);
    EXPECT_EQ(completed, 1);
}

TEST(SnapCarousel, ScaleFallsWithDistanceDownToTheFloor) {
    // The expected scales follow coefficient / (coefficient + |distance|), never less than floor.
    // Distance 300 with coefficient 600 gives 600 / 900, or 1 / 1.5; distance 6000 would give
    // about 0.09 and is raised to the floor 0.6. The negative case shows that the side doesn't
    // matter.
    struct Case {
        float distance, coefficient, floor, scale;
    };
    for (Case c : {Case{0, 600, 0.6f, 1}, Case{300, 600, 0.5f, 1 / 1.5f}, Case{600, 600, 0.4f, 0.5f}, Case{6000, 600, 0.6f, 0.6f},
                   Case{-300, 600, 0.5f, 1 / 1.5f}})
        EXPECT_NEAR(SnapCarousel::scaleAt(c.distance, c.coefficient, c.floor), c.scale, 1e-5f) << c.distance;
}

namespace {
// Five elements stand 500 apart in a list under a fixed centre mark, so element i is centred when
// the list sits at x = -500 * i. The members initialise in declaration order, and each one uses
// those above it, so engine has to stay first.
struct CarouselScene {
    Engine engine;
    InputSystem* input = engine.addSystem(UIPointerRouter::makeInput());
    GameObject* canvas = HudWidgets::rootCanvas("Canvas", engine.scenes().persistentScene(), 0);
    GameObject* view = HudWidgets::boxed("View", canvas, {0, 0}, {1080, 600});
    GameObject* list = HudWidgets::boxed("List", view, {0, 0}, {400, 400});
    GameObject* center = HudWidgets::boxed("Center", view, {0, 0}, {10, 10});
    ScrollingHorizontalUI* carousel = nullptr;
    CarouselScene() {
        HudWidgets::image(view, Color::rgb(0, 0, 0, 0));
        for (int i = 0; i < 5; ++i) HudWidgets::image(HudWidgets::boxed(std::string(1, 'E') += std::to_string(i), list, {500.f * i, 0}, {400, 400}), Color::white());
        carousel = view->addComponent<ScrollingHorizontalUI>();
        carousel->yearsScrollingPanel = list;
        carousel->yearsCenter = center;
        carousel->starElement = 1;
        // One frame lets the carousel start with the fields just set; the tests expect it to be in
        // place already.
        engine.runFrames(1);
    }
    // The carousel scrolls by moving the list, so this single coordinate tells which element is
    // centred.
    float offset() { return list->getComponent<RectTransform>()->anchoredPosition.x; }
};
}  // namespace

TEST(SnapCarousel, StartsOnItsElementSnapsAfterADragAndStopsAtTheEnds) {
    CarouselScene s;
    EXPECT_NEAR(s.offset(), -500, 0.5f) << "element 1 starts on the centre";
    EXPECT_NEAR(s.list->child(1)->transform().localScale.x, 1, 1e-4f);
    EXPECT_LT(s.list->child(0)->transform().localScale.x, 1);

    // Drag left by 320 screen pixels (640 reference pixels at 540 wide): nearest is element 2.
    s.input->injectPointer(PointerEventKind::Press, {270, 480});
    s.engine.runFrames(1);
    // Eight moves of 40 pixels, one per frame, take the pointer from 270 to -50, so the drag must
    // survive leaving the window. The list goes from -500 to about -1140, which is 140 from
    // element 2 at -1000 but 360 from element 3 at -1500.
    for (int k = 1; k <= 8; ++k) {
        s.input->injectPointer(PointerEventKind::Move, {270.f - 40.f * k, 480});
        s.engine.runFrames(1);
    }
    s.input->injectPointer(PointerEventKind::Release, {-50, 480});
    s.engine.runSeconds(1.5);
    EXPECT_EQ(s.carousel->yearsVerticalScroller.current(), 2);
    EXPECT_NEAR(s.offset(), -1000, 0.5f);

    // Six steps from element 2 would lead to 8, yet the last index is 4. The nine steps down below
    // pass 0 in the same way.
    for (int k = 0; k < 6; ++k) s.carousel->YearsScrollUp();
    s.engine.runSeconds(1.5);
    EXPECT_EQ(s.carousel->yearsVerticalScroller.current(), 4) << "no further than the last element";
    for (int k = 0; k < 9; ++k) s.carousel->YearsScrollDown();
    s.engine.runSeconds(1.5);
    EXPECT_EQ(s.carousel->yearsVerticalScroller.current(), 0);
}

TEST(BridgePages, TheGameShipsAddressesForBothPages) {
    EXPECT_TRUE(GameSettings::text("urlFacebook").starts_with("https://"));
    EXPECT_TRUE(GameSettings::text("urlInstagram").starts_with("https://"));
}

TEST(BridgePages, TheRewardRunsThenThePageOpens) {
    Engine engine;
    auto* bridge = GameObject::create("Bridge")->addComponent<BridgeController>();
    engine.runFrames(1);
    // Counts the callback handed to ShowFacebook. It is checked without running another frame, so
    // the callback must run within the call.
    int rewarded = 0;
    bridge->ShowFacebook([&] { ++rewarded; });
    bridge->ShowInstagram();
    EXPECT_EQ(rewarded, 1);
    const auto& opened = Device::of(engine).openedAddresses();
    // Has to be an ASSERT: the two index reads below need both entries.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], GameSettings::text("urlFacebook"));
    EXPECT_EQ(opened[1], GameSettings::text("urlInstagram"));
}

TEST(SnapCarousel, TheVerticalFormSnapsToItsSetElementAndReportsIt) {
    Engine engine;
    GameObject* canvas = HudWidgets::rootCanvas("Canvas", engine.scenes().persistentScene(), 0);
    GameObject* view = HudWidgets::boxed("View", canvas, {0, 0}, {600, 1000});
    GameObject* list = HudWidgets::boxed("List", view, {0, 0}, {300, 200});
    GameObject* center = HudWidgets::boxed("Center", view, {0, 0}, {10, 10});
    // Elements go downwards, 250 apart, so the list has to move up by 250 * i to centre element i:
    // 750 for element 3.
    for (int i = 0; i < 4; ++i) HudWidgets::boxed("Year" + std::to_string(i), list, {0, -250.f * i}, {300, 200});
    auto* years = view->addComponent<ScrollingVerticalUI>();
    years->yearsScrollingPanel = list;
    years->yearsCenter = center;
    engine.runFrames(1);
    EXPECT_EQ(years->result, 0);
    // Setting the field moves nothing by itself here; SetDate starts the move, and result follows
    // once the snap has settled.
    years->yearsSet = 3;
    years->SetDate();
    engine.runSeconds(1.5);
    EXPECT_EQ(years->result, 3);
    EXPECT_NEAR(list->getComponent<RectTransform>()->anchoredPosition.y, 750, 0.5f);
    EXPECT_NEAR(list->child(3)->transform().localScale.y, 1, 1e-4f);
}
