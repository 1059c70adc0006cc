// Rough edges a player saw on the board, each checked where it showed: layout, visibility and,
// where the fault was in the picture, decoded pixels of a headless frame of the real play scene.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "art/GameArt.h"
#include "meta/Spin3StarController.h"
#include "platform/core/Time.h"
#include "platform/render/Image.h"
#include "platform/render/RectTransform.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "test_board_scene.h"

namespace {
/// The play scene drawn headless at 540 x 960 (50 pixels per world unit, world (0, 0) at the
/// screen's centre) with the game's own pictures; the pictures are removed again afterwards.
struct DrawnBoard {
    // Clears the library before registering, so pictures left by an earlier test cannot mix with
    // the game's own.
    DrawnBoard() {
        SpriteLibrary::clear();
        GameArt::registerAll();
    }
    // The scene goes first, so no sprite in it outlives the pictures it was drawn with.
    ~DrawnBoard() {
        board.reset();
        SpriteLibrary::clear();
    }
    // Must run before at(), which reads through renderer. The engine takes ownership of the render
    // system, so the raw pointer is good only as long as this board lives.
    void build(int level, bool start) {
        board = std::make_unique<BoardScene>(level, start);
        renderer = board->engine.addSystem(std::make_unique<RenderSystem>());
    }
    struct Rgb {
        int r, g, b;
    };
    // Reads one pixel of the last drawn frame, so drawFrame() has to come first. World y points up
    // while pixel rows count down, hence the minus: world (-4, 0.7) is pixel (70, 445). Points
    // must stay within about 5.4 units sideways and 9.6 up or down.
    Rgb at(Vector2 world) {
        const int x = static_cast<int>(std::lround(270 + 50 * world.x));
        const int y = static_cast<int>(std::lround(480 - 50 * world.y));
        const std::uint32_t p = renderer->readPixel(x, y);
        // Red sits in the top byte, then green, then blue; the lowest byte is dropped. The
        // channels become int so that differences between them can go negative.
        return {static_cast<int>(p >> 24), static_cast<int>(p >> 16 & 255), static_cast<int>(p >> 8 & 255)};
    }
    std::unique_ptr<BoardScene> board;
    RenderSystem* renderer = nullptr;
};

float x(GameObject* g) { return g->getComponent<RectTransform>()->anchoredPosition.x; }
float y(GameObject* g) { return g->getComponent<RectTransform>()->anchoredPosition.y; }
float width(GameObject* g) { return g->getComponent<RectTransform>()->sizeDelta.x; }
}  // namespace

TEST(RoughEdges, TheBallCountersXSitsLeftOfItsCount) {
    BoardScene s(0, false);
    GameObject* count = s.gc->ballCountGameobject->gameObject();
    GameObject* times = count->find("Times");
    ASSERT_NE(times, nullptr);
    // The count is drawn from its box's left edge; the x's box ends before it.
    const float countLeft = -width(count) / 2;
    // Times is a child of the count, so its x is measured from the count's centre. With a count
    // 100 wide the left edge is -50, and an x 20 wide must then be centred at -60 or further left.
    EXPECT_LE(x(times) + width(times) / 2, countLeft);
}

TEST(RoughEdges, TheSpeedUpButtonShowsOnlyWhileAVolleyCanBeSpedUp) {
    BoardScene s(0, true);
    s.finishSpin();
    GameObject* button = s.ui->gameObject()->find("BottomBar/SpeedUpButton");
    ASSERT_NE(button, nullptr);
    // Waits for the gun to become ready, for 600 frames at most, so a scene that never gets there
    // fails the test instead of hanging it.
    for (int i = 0; i < 60 * 10 && !Joysticks::instance->canShoot(); ++i) s.engine.runFrames(1);
    // The button is read after a couple of frames, which gives the interface time to follow the
    // change of state. The same pause comes after the press and after the volley.
    s.engine.runFrames(2);
    EXPECT_FALSE(button->activeSelf()) << "nothing fired yet";
    ASSERT_TRUE(Joysticks::instance->aimAndFire({0.25f, 1}));
    s.engine.runFrames(10);
    EXPECT_TRUE(button->activeSelf()) << "a volley in flight";
    ASSERT_TRUE(button->getComponent<Button>()->press());
    s.engine.runFrames(2);
    EXPECT_FALSE(button->activeSelf()) << "used for this volley";
    // Waits for the volley to end, again with a limit, here 1800 frames.
    for (int i = 0; i < 60 * 30 && Joysticks::instance->isShooting; ++i) s.engine.runFrames(1);
    s.engine.runFrames(2);
    EXPECT_FALSE(button->activeSelf()) << "the volley is back";
}

TEST(RoughEdges, UsedDoubleGoldLeavesNoHoleInTheEndPanels) {
    BoardScene s(0, false);
    for (GameObject* panel : {s.ui->winPanel, s.ui->lostPanel}) {
        GameObject* content = panel->child(0);
        // The rows are taken by position, so the order of children in both panels is part of what
        // this test relies on: 3 is the gear, 4 the double gold button, 5 the row under it.
        GameObject* gear = content->child(3);
        GameObject* x2 = content->child(4);
        GameObject* below = content->child(5);  // Next on the win panel, Replay on the lost one
        panel->setActive(true);
        // Positions are measured after a frame has run with the panel active, so that the layout
        // has been worked out. Each later change of a row is followed by a frame for the same
        // reason.
        s.engine.runFrames(1);
        // Spans two rows, from the gear past the double gold button to the one below. Since y
        // grows upward the result is positive, and it must shrink by more than 100 once the middle
        // row is hidden.
        const float spacing = y(gear) - y(below);
        const float height = content->getComponent<RectTransform>()->sizeDelta.y;
        x2->setActive(false);
        s.engine.runFrames(1);
        EXPECT_LT(y(gear) - y(below), spacing - 100) << panel->name() << ": the rows below move up";
        EXPECT_LT(content->getComponent<RectTransform>()->sizeDelta.y, height - 100) << panel->name();
        x2->setActive(true);
        s.engine.runFrames(1);
        EXPECT_FLOAT_EQ(y(gear) - y(below), spacing) << panel->name() << ": shown again, back as built";
        // Hidden again so that the two panels are never open together while the other one is
        // measured.
        panel->setActive(false);
    }
}

TEST(RoughEdges, TriangleNumbersSitInsideAndTheBossNumberBelowItsFace) {
    BoardScene s(0, false);
    struct Case {
        int type, variant;
    };
    for (Case c : {Case{18, 0}, Case{18, 2}, Case{1, 1}, Case{16, 3}}) {
        // brick() returns a builder, and the second call runs it on the active scene to make the
        // object.
        GameObject* b = PiecesBricks::brick(c.type, c.variant)(*s.engine.scenes().activeScene());
        GameObject* text = b->child(1);
        const Vector2 at = text->transform().localPosition;
        // The right angle's corner is on the number's side: bottom-left, bottom-right, top-right, top-left.
        const float sx = c.variant == 1 || c.variant == 2 ? 1.f : -1.f, sy = c.variant >= 2 ? 1.f : -1.f;
        // Multiplying by the sign folds the four corners into one test. For variant 0 the corner
        // is bottom-left, so a number at (-0.2, -0.2) gives 0.2 on both axes and passes, while one
        // on the wrong side gives a negative value.
        EXPECT_GT(at.x * sx, 0.05f) << "type " << c.type << " variant " << c.variant;
        EXPECT_GT(at.y * sy, 0.05f) << "type " << c.type << " variant " << c.variant;
        // Two digits stay within the triangle's incircle.
        GameObject* group = text->child(1);
        const float half = c.type == 18 ? 0.38f : 0.55f;
        // The incircle of a right triangle has radius (a + b - c) / 2. With both legs twice half,
        // that is half * (2 - sqrt 2): about 0.22 for type 18 and 0.32 for the others.
        const float radius = half * (2 - 1.41421356f);
        for (GameObject* digit : group->childList()) {
            const Vector2 size = digit->getComponent<SpriteRenderer>()->size;
            // Takes the digit's distance from the group's centre plus 0.35 of its sprite width,
            // rather than the full half width, as its outer reach.
            EXPECT_LE(std::fabs(digit->transform().localPosition.x) + size.x * 0.35f, radius) << "type " << c.type;
        }
        GameObject::destroy(b);
    }
    GameObject* boss = PiecesBricks::boss(0)(*s.engine.scenes().activeScene());
    ASSERT_NE(boss, nullptr);
    EXPECT_LT(boss->child(1)->transform().localPosition.y, -0.8f) << "on the lower edge, under the mouth";
    // Pins the child order too: the number is child 1 and its plate comes right after it.
    EXPECT_EQ(boss->child(2)->name(), "NumberPlate");
}

TEST(RoughEdges, TheHurtFlashIsAnEdgeVignetteOverTheFieldOnly) {
    DrawnBoard d;
    d.build(0, false);
    GameObject* flash = d.board->ui->effectGameplayPool->child(1);
    d.board->engine.runFrames(1);
    d.renderer->drawFrame();
    // Taken before the flash is shown, as the picture to compare with. The second drawFrame()
    // follows without an engine frame between, so nothing but the flash differs and its colour
    // cannot be animated away.
    const auto fieldEdgeBefore = d.at({-4.0f, 0.7f});
    const auto middleBefore = d.at({0, 0.7f});
    flash->setActive(true);
    flash->getComponent<SpriteRenderer>()->color = Color::rgb(255, 40, 40);
    d.renderer->drawFrame();
    const auto edge = d.at({-4.0f, 0.7f});
    const auto middle = d.at({0, 0.7f});
    const auto outside = d.at({-4.9f, 0.7f});   // the frame beyond the wall
    const auto hud = d.at({0, 7.6f});           // the top bar
    EXPECT_GT(edge.r, fieldEdgeBefore.r + 80) << "the field's edge reddens";
    EXPECT_GT(edge.r, edge.g + 80);
    EXPECT_LE(std::abs(middle.r - middleBefore.r), 6) << "the middle of the field stays clear";
    // Outside the field the test is on hue, not on change: red may lead green by less than 40,
    // whatever the wall's own brightness.
    EXPECT_LT(outside.r, outside.g + 40) << "nothing red beyond the wall";
    EXPECT_LT(hud.r, hud.g + 40) << "nothing red on the interface";
    // Full resolution: the red fades smoothly inward, no blocky steps between neighbours.
    int last = d.at({-4.19f, 0.7f}).r, biggestStep = 0;
    // A step of 0.02 units is one pixel at 50 pixels per unit, so r and last come from
    // neighbouring columns. The walk goes from just inside the left wall to well into the field.
    for (float wx = -4.17f; wx < -2.5f; wx += 0.02f) {
        const int r = d.at({wx, 0.7f}).r;
        biggestStep = std::max(biggestStep, std::abs(r - last));
        last = r;
    }
    // A vignette scaled up from a small picture would jump by more than this between two columns
    // at the edge of a block.
    EXPECT_LT(biggestStep, 24);
}

TEST(RoughEdges, BoardEffectsAndBricksDrawInsideTheWalls) {
    DrawnBoard d;
    d.build(0, false);
    d.board->engine.runFrames(1);
    d.renderer->drawFrame();
    // The bare wall before anything is added. It also serves for the brick, which is checked at
    // another spot on the same wall, hence the wider tolerance of 10 there.
    const auto wallBefore = d.at({4.35f, 2.0f});
    // A blast at the right column and a brick sliding half into the wall.
    GameObject* blast = d.board->ui->setEffect("BoomExplosionEffect", {3.6f, 2.0f});
    ASSERT_NE(blast, nullptr);
    d.board->engine.runFrames(8);  // grown to most of its size
    GameObject* brick = PiecesBricks::brick(0, 0)(*d.board->engine.scenes().activeScene());
    brick->setParent(d.board->gc->blockList);
    // The position is set after the parent, so moving the brick under the list cannot shift it. It
    // is drawn without another engine frame, so no game logic can push it out of the wall first.
    brick->transform().setPosition({4.2f, 0.0f, 0});
    d.renderer->drawFrame();
    const auto inside = d.at({3.9f, 2.0f});
    const auto wall = d.at({4.35f, 2.0f});
    const auto wallBrick = d.at({4.5f, 0.0f});
    // Shows that the blast was really drawn; without this the wall check would also pass with no
    // effect at all.
    EXPECT_GT(inside.r + inside.g, 200) << "the blast shows inside the field";
    EXPECT_LE(std::abs(wall.r - wallBefore.r) + std::abs(wall.g - wallBefore.g), 6) << "and stops at the wall";
    EXPECT_LE(std::abs(wallBrick.r - wallBefore.r) + std::abs(wallBrick.g - wallBefore.g), 10) << "so does the brick";
}

TEST(RoughEdges, DamageNumbersOnOneBrickStackUpwardNewestInFront) {
    BoardScene s(0, false);
    s.engine.runFrames(1);
    GameObject* list = s.gc->numberEffectList;
    s.gc->numberEffect(3, {0, 0});
    // A new number is expected as the last child of the list, which is also what puts it in front.
    GameObject* first = list->child(list->childCount() - 1);
    const float firstStart = first->transform().position().y;
    s.engine.runSeconds(0.1);
    s.gc->numberEffect(2, {0, 0});
    GameObject* second = list->child(list->childCount() - 1);
    const float secondStart = second->transform().position().y;
    // The first number is still on show, so the second hit must get an object of its own and not
    // take over that one.
    ASSERT_NE(first, second);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(second->siblingIndex(), list->childCount() - 1) << "the newest is drawn last, in front";
    s.engine.runSeconds(0.1);
    const float firstRise = first->transform().position().y - firstStart;
    const float secondRise = second->transform().position().y - secondStart;
    EXPECT_GT(secondRise, 0.3f) << "a number moves off its hit at once";
    // Here the first number has been moving for 0.2 seconds and the second for 0.1, so the older
    // one must have risen clearly further or the two would overlap.
    EXPECT_GT(firstRise, secondRise + 0.2f) << "an older number is further up";
}

TEST(RoughEdges, ATapOnTheSkillSpinShowsTheSameResultAtOnce) {
    struct Run {
        int skill = -1;
        double seconds = 0;
        int balls = 0;
    };
    // Plays the same opening spin with or without the tap. Both calls build the scene with the
    // same arguments, which is what makes their results comparable. The checks inside are EXPECT,
    // since ASSERT cannot be used in a function that returns a value.
    auto play = [](bool tap) {
        BoardScene s(0, true, 5);
        Run run;
        s.engine.runSeconds(2.5);  // the panel is up, the reel turning
        SpinController* spin = SpinController::instance;
        EXPECT_TRUE(spin->isSpinSkill);
        // Read before the tap, so comparing the two runs also shows that the skill is settled
        // while the reel is still turning.
        run.skill = spin->skillNumber;
        if (tap) {
            EXPECT_TRUE(spin->spinSkillPanel->getComponent<Button>()->press());
            EXPECT_TRUE(spin->spinSkillPanel->child(1)->activeSelf()) << "the result shows at once";
        }
        // Measured in game time. The loop below gives up after 20 seconds, so a spin that never
        // ends is reported as a slow one.
        const double start = Time::time;
        while (spin->isSpinSkill && Time::time - start < 20) s.engine.runFrames(1);
        run.seconds = Time::time - start;
        s.engine.runFrames(60);  // the granted ball joins the gun
        run.balls = s.gc->bulletList->childCount();
        return run;
    };
    const Run waited = play(false), hurried = play(true);
    EXPECT_EQ(hurried.skill, waited.skill);
    EXPECT_EQ(hurried.balls, waited.balls) << "the same grant";
    EXPECT_LT(hurried.seconds, 1.0);
    EXPECT_GT(waited.seconds, 3.0) << "a player who waits sees the whole spin";
}

TEST(RoughEdges, TheSkillResultCardSitsInsideItsPanel) {
    BoardScene s(0, false);
    GameObject* panel = SpinController::instance->spinSkillPanel;
    GameObject* content = panel->child(0);
    GameObject* card = panel->child(1);
    // Content and card are children of the same panel, so their y values can be compared directly.
    // An edge is the centre minus or plus half the height.
    const float contentBottom = y(content) - content->getComponent<RectTransform>()->sizeDelta.y / 2;
    const float cardBottom = y(card) - card->getComponent<RectTransform>()->sizeDelta.y / 2;
    const float cardTop = y(card) + card->getComponent<RectTransform>()->sizeDelta.y / 2;
    EXPECT_GE(cardBottom, contentBottom);
    EXPECT_LT(cardTop, y(content)) << "in the panel's lower half";
}

TEST(RoughEdges, TheLuckyWheelKeepsItsPrizesUprightAndCentresCloseAlone) {
    BoardScene s(0, false);
    s.ui->StarSpinPanel->setActive(true);
    GameObject* content = s.ui->StarSpinPanel->child(0);
    GameObject* wheel = content->child(1);
    wheel->transform().localEulerAngles.z = -190;  // a turn the labels used to follow upside down
    s.engine.runFrames(1);
    // The check uses the label's total rotation, so each label has to cancel the turn of the wheel
    // and that of its own segment.
    for (GameObject* segment : wheel->child(0)->childList())
        EXPECT_NEAR(segment->child(0)->transform().rotationZ(), 0, 0.01f) << segment->name();
    GameObject* close = content->child(3);
    GameObject* spinControl = content->child(4);
    // The two buttons mirror each other around x = 0, so their positions are equal with opposite
    // signs.
    EXPECT_FLOAT_EQ(x(close), -x(spinControl)) << "side by side around the middle";
    spinControl->setActive(false);
    s.engine.runFrames(1);
    EXPECT_FLOAT_EQ(x(close), 0) << "alone in the middle";
    // The winner's mark is a bright frame, not a dim veil.
    const Image* mark = wheel->child(0)->child(0)->child(0)->child(0)->getComponent<Image>();
    // With channels of at most 1, a sum above 2.9 leaves none of them at 0.9 or below, so the mark
    // is nearly white. The alpha check below rules out a see-through one.
    EXPECT_GT(mark->color.r + mark->color.g + mark->color.b, 2.9f);
    EXPECT_GT(mark->color.a, 0.99f);
}

TEST(RoughEdges, SkillBadgeTagsAreTextBigEnoughToRead) {
    BoardScene s(0, false);
    // Walks down by child position, so a change in the item panel's structure moves this lookup to
    // another object.
    GameObject* badges = s.ui->itemPanel->child(1)->child(0)->child(1)->child(0);
    GameObject* plusBomb = badges->child(0)->child(13);  // the 7x7 plus sign bomb
    GameObject* tag = plusBomb->find("Tag/Text");
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->getComponent<Text>()->text, "7x7");
    EXPECT_GE(tag->getComponent<Text>()->fontSize, 24) << "reference pixels, a third of the badge's width for three glyphs";
}
