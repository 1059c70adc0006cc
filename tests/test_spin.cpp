#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "platform/core/Random.h"
#include "platform/render/Sprite.h"
#include "test_spin_scene.h"

namespace {
void registerSkillPictures() {
    for (int n = 0; n < 17; ++n) SpriteLibrary::add("Sprites/SkillSpin/" + std::to_string(n), PixelImage(2, 2));
}

const Sprite* pictureOf(GameObject* g) { return g->getComponent<Image>()->sprite; }

std::vector<Ball*> ballsOf(GameObject* holder) {
    std::vector<Ball*> out;
    for (GameObject* g : holder->childList())
        if (Ball* b = g->getComponent<Ball>(); b && !g->isDestroyQueued()) out.push_back(b);
    return out;
}
}  // namespace

TEST(SkillSpin, EachSkillGetsItsWeightOfThePool) {
    // The game's published weights, written out here so a slip in the code's table shows.
    constexpr std::array<int, 17> weights = {22, 15, 11, 11, 3, 2, 9, 3, 2, 4, 4, 3, 2, 2, 3, 2, 2};
    SpinScene s;
    // Every pool value modulo 100 once: the counts are the weights exactly.
    std::array<int, 17> counts{};
    for (int v = 0; v < 100; ++v) {
        s.poolValue(v + 300);
        ++counts[static_cast<std::size_t>(s.spin->randomSkill())];
    }
    for (int k = 0; k < 17; ++k) EXPECT_EQ(counts[k], weights[k]) << "skill " << k;

    // Many draws through a fixed pool of 1000 numbers keep every share within a point.
    Mode::instance->randomNumber.clear();
    for (int v = 0; v < 1000; ++v) Mode::instance->randomNumber.push_back(v);
    Random::seed(7);
    counts = {};
    const int draws = 40000;
    for (int d = 0; d < draws; ++d) ++counts[static_cast<std::size_t>(s.spin->randomSkill())];
    for (int k = 0; k < 17; ++k)
        EXPECT_NEAR(100.0 * counts[k] / draws, weights[k], 1.0) << "skill " << k;

    // With the long guide already on, the guide's 22 % goes to the Super Ball.
    s.board.joy->lengthPath = 4;
    counts = {};
    for (int v = 0; v < 100; ++v) {
        s.poolValue(v);
        ++counts[static_cast<std::size_t>(s.spin->randomSkill())];
    }
    EXPECT_EQ(counts[0], 0);
    EXPECT_EQ(counts[1], 22 + 15);
}

TEST(SkillSpin, NamesFollowTheTableAndEverythingElseIsAim) {
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "Aim"},
        {1, "Super Ball"},
        {2, "Mega Ball"},
        {3, "Horizontal Lightning Ball"},
        {5, "Horizontal Lightning Ball"},
        {6, "Vertical Lightning Ball"},
        {8, "Vertical Lightning Ball"},
        {9, "Horizontal Deathly Saws"},
        {10, "Vertical Deathly Saws"},
        {11, "Plus Sign Bomb"},
        {13, "Plus Sign Bomb"},
        {14, "TNT"},
        {16, "TNT"},
        {-1, "Aim"},
        {17, "Aim"},
        {1000, "Aim"},
    };
    Engine engine;
    Text* text = GameObject::create("Name")->addComponent<Text>();
    for (const auto& [skill, name] : cases) {
        text->text = "?";
        SpinController::setNameSkill(skill, text);
        EXPECT_EQ(text->text, name) << "skill " << skill;
    }
    SpinController::setNameSkill(1, nullptr);  // a missing text is skipped
}

TEST(SkillSpin, ReelMakesItsStepsAtTheirPaceThenBlinksTheWinner) {
    SpinScene s;
    s.spin->skillNumber = 3;
    // w = 2 and a = 8: 26 steps from slot 0; they end on slot (0 + 26) % 3 = 2, the winner.
    s.spin->startRoutine(s.spin->countSpin(3 * 8 + 2, 0, 2, 3));
    GameObject* winner = s.spin->slot(2);
    int frames = 0;
    while (s.recorder->count(18) == 0 && frames < 600) {
        s.board.engine.runFrames(1);
        ++frames;
    }
    std::vector<double> dots;
    double claim = -1;
    for (auto [index, t] : s.recorder->sounds) {
        if (index == 19 && claim < 0) dots.push_back(t);
        if (index == 18) claim = t;
    }
    ASSERT_GT(claim, 0);
    ASSERT_EQ(dots.size(), 26u + 5u) << "26 reel steps and 5 blinks";
    const double frame = 1.0 / 60.0;
    for (std::size_t k = 1; k < 26; ++k) {
        EXPECT_GE(dots[k] - dots[k - 1], 0.095 - 1e-6);
        EXPECT_LE(dots[k] - dots[k - 1], 0.095 + 2 * frame + 1e-6);
    }
    EXPECT_NEAR(dots[25] - dots[0], 25 * 0.095, 25 * 2 * frame);

    // At the claim: the name is up in the result box and the winner is lit and enlarged.
    GameObject* result = s.spin->spinSkillPanel->child(1);
    EXPECT_TRUE(result->activeSelf());
    EXPECT_EQ(result->child(1)->getComponent<Text>()->text, "Horizontal Lightning Ball");
    EXPECT_TRUE(winner->child(1)->activeSelf());
    EXPECT_FLOAT_EQ(winner->transform().localScale.x, 1.2f);
    for (int k : {0, 1}) EXPECT_FALSE(s.spin->slot(k)->child(1)->activeSelf());

    // 1.5 s later the grant has run: the winner is back to normal and the boxes are hidden.
    s.board.engine.runSeconds(1.6f);
    EXPECT_FALSE(winner->child(1)->activeSelf());
    EXPECT_FLOAT_EQ(winner->transform().localScale.x, 1.0f);
    EXPECT_FALSE(result->activeSelf());
}

TEST(SkillSpin, ChapterStartSpinsGrantsTheSkillAndBringsTheChapterOn) {
    registerSkillPictures();
    SpinScene s;
    ASSERT_TRUE(s.board.gc->hooks.spinSkillFree.isSet()) << "the spin registers with the board";
    s.board.gc->turnChapter = 2;
    s.board.gc->isGameOver = true;
    s.board.gc->turnPlay = 0;
    // Pool value 70: skill 6 (running sums ... 64, 73) and slot 70 % 90 = 70, the third.
    s.poolValue(70);
    const std::size_t ballsBefore = ballsOf(s.board.balls).size();

    s.board.gc->hooks.spinSkillFree();
    EXPECT_TRUE(s.spin->isSpinSkill);
    EXPECT_TRUE(s.ui->notRaycast->activeSelf()) << "input blocked briefly";
    s.board.engine.runSeconds(1.1f);
    GameObject* panel = s.spin->spinSkillPanel;
    ASSERT_TRUE(panel->activeSelf());
    EXPECT_EQ(s.spin->skillNumber, 6);
    EXPECT_EQ(panel->child(0)->child(0)->child(1)->getComponent<Text>()->text, "Level  1 - 2");
    EXPECT_EQ(pictureOf(s.spin->slot(2)->child(0)), SpriteLibrary::find("Sprites/SkillSpin/6"));
    EXPECT_EQ(pictureOf(panel->child(1)->child(0)->child(0)->child(0)), SpriteLibrary::find("Sprites/SkillSpin/6"));

    s.spin->spinSkillFree();  // while the reel turns: ignored
    s.board.engine.runSeconds(12.0f);

    EXPECT_FALSE(s.spin->isSpinSkill);
    EXPECT_EQ(s.spin->skillNumber, -1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(panel->child(1)->activeSelf());
    EXPECT_EQ(s.recorder->count(18), 1) << "one spin only";
    EXPECT_EQ(s.board.gc->turnPlay, 4) << "the chapter moved onto the board once";
    EXPECT_FALSE(s.board.gc->isGameOver);
    const std::vector<Ball*> balls = ballsOf(s.board.balls);
    ASSERT_EQ(balls.size(), ballsBefore + 1);
    EXPECT_EQ(balls.back()->IDBalls, IDBalls::BALL_DAMAGE_VERTICAL_3);
    EXPECT_TRUE(s.badges->child(0)->activeSelf());
    EXPECT_TRUE(s.badges->child(0)->child(6)->activeSelf());
    EXPECT_FALSE(s.badges->child(1)->activeSelf());
    EXPECT_EQ(s.tutorialSteps, std::vector<int>{4});
}

TEST(SkillSpin, EachKindOfSkillIsGranted) {
    SpinScene s;
    struct Case {
        int skill;
        int ballsAdded;
        int lengthPath;
    };
    const Case cases[] = {{0, 0, 4}, {1, 1, 3}, {9, 1, 3}, {16, 1, 3}};
    s.board.engine.runFrames(1);  // the aim controller sets its guide length on start
    int badge = 0;
    for (const Case& c : cases) {
        s.board.joy->lengthPath = 3;
        const std::size_t before = ballsOf(s.board.balls).size();
        s.spin->skillNumber = c.skill;
        s.spin->isSpinSkill = true;
        s.spin->doneSpinSkill();
        s.board.engine.runFrames(1);
        const std::vector<Ball*> balls = ballsOf(s.board.balls);
        EXPECT_EQ(balls.size(), before + static_cast<std::size_t>(c.ballsAdded)) << "skill " << c.skill;
        if (c.ballsAdded) {
            EXPECT_EQ(static_cast<int>(balls.back()->IDBalls), c.skill);
        }
        EXPECT_EQ(s.board.joy->lengthPath, c.lengthPath) << "skill " << c.skill;
        EXPECT_FALSE(s.spin->isSpinSkill);
        // Badges fill in order; with three badges the fourth grant finds none and shows nothing more.
        if (badge < 3) {
            EXPECT_TRUE(s.badges->child(badge)->activeSelf());
            EXPECT_TRUE(s.badges->child(badge)->child(c.skill)->activeSelf());
        }
        ++badge;
    }
}
