/*
 * Drives the tutorial through a running menu or play scene and checks two things: the
 * comma-separated flags stored under "Turtorial" and which hint object is active. Marking step n
 * sets flags 0 to n, so the tests expect flagsWith(n + 1) afterwards. Steps are marked either
 * directly or through the buttons, panels and callbacks that do it in play, and frames are run
 * wherever the change or the hint is expected later than the call.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/StaticVar.h"
#include "board/GameplayController.h"
#include "meta/Turtorial.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "presentation/UIController.h"
#include "test_meta_menu.h"

namespace {
// Builds the stored form with the first ones flags set: flagsWith(2, 4) gives "1,1,0,0". The
// default of 62 entries has to match the length of the list the tutorial stores.
std::string flagsWith(int ones, int total = 62) {
    std::string s;
    for (int i = 0; i < total; ++i) s += std::string(i ? "," : "") + (i < ones ? "1" : "0");
    return s;
}
// Relies on child s of the panel being the hint of step s, and on a MetaMenu having been built
// first so that the instance exists.
GameObject* hint(int s) { return Turtorial::instance->tutorialPanel->child(s); }
}  // namespace

TEST(Tutorial, AFreshSaveSeesTheFirstHintHalfASecondAfterTheStart) {
    MetaMenu m;
    EXPECT_FALSE(hint(0)->activeSelf());
    // 0.6 seconds goes just past the half-second delay; the check before it shows the hint is not
    // there from the start.
    m.engine.runSeconds(0.6);
    EXPECT_TRUE(hint(0)->activeSelf());
    for (int s = 1; s < Turtorial::stepCount; ++s) EXPECT_FALSE(hint(s)->activeSelf()) << s;
}

TEST(Tutorial, MarkingAStepMarksEveryEarlierOneAndTheNextHintFollows) {
    MetaMenu m;
    Turtorial& t = *Turtorial::instance;
    t.setTutorial(3);
    EXPECT_EQ(m.str("Turtorial"), flagsWith(4));
    EXPECT_FALSE(t.checkTutorial());
    EXPECT_TRUE(hint(4)->activeSelf());
    EXPECT_FALSE(hint(0)->activeSelf());
    // Step 8 gives nine set flags. Marking 5 afterwards must not clear 6 to 8, so progress never
    // moves backwards here.
    t.setTutorial(8);
    t.setTutorial(5);
    EXPECT_EQ(m.str("Turtorial"), flagsWith(9)) << "an earlier step changes nothing stored";
    EXPECT_FALSE(m.save().checkKey("IsDoneTurtorial"));
}

TEST(Tutorial, StepTwelveEndsTheTutorial) {
    MetaMenu m;
    Turtorial& t = *Turtorial::instance;
    SaveGame::instance->listeners.setTutorial(12);  // as the menu's Play of level 2 does
    // The end depends on step 12 and not on a full list: 13 flags are set and the other 49 are
    // still 0 when the done key appears.
    EXPECT_EQ(m.str("Turtorial"), flagsWith(13));
    EXPECT_TRUE(m.save().checkKey("IsDoneTurtorial"));
    EXPECT_TRUE(t.checkTutorial());
    for (int s = 0; s < Turtorial::stepCount; ++s) EXPECT_FALSE(hint(s)->activeSelf()) << s;
}

TEST(Tutorial, AFlagWithSpacesAndAShortValueAreReadSafely) {
    // Passing false leaves the menu unopened, so the short value is already in the save when
    // menu() starts it.
    MetaMenu m("2026-12-24T09:00:00", false);
    m.save().setKey(std::string("0,0"), "Turtorial");
    m.menu();
    Turtorial& t = *Turtorial::instance;
    m.save().setKey(std::string("1, 0 ,1"), "Turtorial");
    EXPECT_FALSE(t.checkTutorial());
    // Step 2 is flagged as done, yet hint 1 shows: the first step not done decides, even with a
    // later one set.
    EXPECT_TRUE(hint(1)->activeSelf()) << "\" 0 \" is a step not done";
    m.save().setKey(std::string("1"), "Turtorial");
    t.setTutorial(6);
    EXPECT_EQ(m.str("Turtorial"), "1,1,1,1,1,1,1") << "a short value grows to the marked step";
    // Steps below zero or far beyond the list are ignored; they neither change nor lengthen the
    // stored value.
    t.setTutorial(-1);
    t.setTutorial(500);
    EXPECT_EQ(m.str("Turtorial"), "1,1,1,1,1,1,1");
}

TEST(Tutorial, TheMissionsControlsMarkStepsOneAndTwo) {
    MetaMenu m;
    ASSERT_TRUE(m.click("Canvas/MissionsButton"));
    // Opening the missions marks step 1, and step 0 along with it, hence two flags from one click.
    EXPECT_EQ(m.str("Turtorial"), flagsWith(2));
    ASSERT_TRUE(m.click("Canvas/MissionPanel/Content/Header/CloseButton"));
    EXPECT_EQ(m.str("Turtorial"), flagsWith(3));
    EXPECT_FALSE(m.find("Canvas/MissionPanel")->activeSelf());
}

TEST(Tutorial, ADailyBonusRewardMarksStepZero) {
    MetaMenu m;
    m.engine.runSeconds(1.1);
    ASSERT_TRUE(m.click(m.find("Canvas/DailyBonusPanel/Content/Cards")->child(0)));
    // Right after the click nothing is marked yet; step 0 follows while the next 1.6 seconds run.
    EXPECT_EQ(m.str("Turtorial"), flagsWith(0));
    m.engine.runSeconds(1.6);
    EXPECT_EQ(m.str("Turtorial"), flagsWith(1));
}

TEST(Tutorial, HintsTakeNoPressesSoWhatTheyPointAtStaysPlayable) {
    MetaMenu m;
    for (const char* scene : {"Menu", "Gameplay"}) {
        if (std::string(scene) == "Gameplay") {
            m.engine.scenes().loadImmediately("Gameplay");
            m.engine.runFrames(2);
        }
        GameObject* canvas = m.find("TutorialCanvas");
        ASSERT_NE(canvas, nullptr) << scene;
        // The pictures are counted so that the test cannot pass merely because the walk found no
        // images.
        int pictures = 0;
        canvas->walk([&](GameObject& g) {
            for (Image* img : g.getComponents<Image>()) {
                ++pictures;
                EXPECT_FALSE(img->raycastTarget) << scene << " " << g.name();
            }
            for (Text* t : g.getComponents<Text>()) EXPECT_FALSE(t->raycastTarget) << scene << " " << g.name();
        });
        EXPECT_GT(pictures, 0) << scene;
    }
}

TEST(Tutorial, TheGunListMarksStepsNineAndEleven) {
    MetaMenu m;
    UIController* ui = UIController::instance;
    ASSERT_TRUE(ui && ui->gunsPanel);
    m.save().setKey(flagsWith(9), "Turtorial");  // back from the first level: steps 0..8
    ui->gunsPanel->setActive(true);
    // The panel's state is given a frame to be noticed after each change, both on opening and on
    // closing.
    m.engine.runFrames(1);
    EXPECT_EQ(m.str("Turtorial"), flagsWith(10));
    Turtorial::instance->setTutorial(10);  // the upgrade
    m.engine.runFrames(1);
    EXPECT_EQ(m.str("Turtorial"), flagsWith(11)) << "not before the list closes";
    ui->gunsPanel->setActive(false);
    m.engine.runFrames(1);
    EXPECT_EQ(m.str("Turtorial"), flagsWith(12));
    // Twelve flags cover steps 0 to 11, one short of the step that ends the tutorial.
    EXPECT_FALSE(m.save().checkKey("IsDoneTurtorial"));
}

TEST(Tutorial, ThePlaySceneHintsFollowTheSpinAndTheFirstVolley) {
    MetaMenu m;
    m.save().setKey(flagsWith(4), "Turtorial");  // Play of level 1 marked step 3
    m.engine.scenes().loadImmediately("Gameplay");
    m.engine.runSeconds(0.7);
    EXPECT_TRUE(hint(4)->activeSelf()) << "the skill spin's hint";
    // Waits for the spin without assuming its length, but for at most 1200 frames, so a spin that
    // never finishes fails the next check instead of hanging the test.
    for (int i = 0; i < 20 * 60 && !Turtorial::isDone(Turtorial::flags(), 4); ++i) m.engine.runFrames(1);
    EXPECT_EQ(m.str("Turtorial"), flagsWith(5)) << "the spin's skill marks step 4";
    m.engine.runSeconds(0.6);
    EXPECT_TRUE(hint(5)->activeSelf()) << "press and drag";
    GameplayController::instance->hooks.setTutorial(6);  // as the first volley does
    // Marking step 6 also sets step 5, so hint 6 is passed over and hint 7 comes next.
    EXPECT_EQ(m.str("Turtorial"), flagsWith(7));
    m.engine.runSeconds(0.6);
    EXPECT_TRUE(hint(7)->activeSelf());
}
