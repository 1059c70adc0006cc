// The small scene behaviours: the explosion area, the tick trigger, the billboard and the two
// switches.
#include <gtest/gtest.h>

#include "pieces/BillBoard.h"
#include "pieces/BoomEffect.h"
#include "pieces/DestroyGameobject.h"
#include "pieces/DotSound.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/ui/Button.h"
#include "scenes/PiecesSkills.h"
#include "test_board_scene.h"

namespace {
/// A play scene whose board starts no level; rows 0..5 in view.
struct AreaBoard : BoardScene {
    // The same object as ui->processImage, so a test can read the fill the board last gave its
    // bar.
    Image* progress = nullptr;
    std::vector<int> sounds;
    AreaBoard() : BoardScene(0, false) {
        // Eight rows of seven empty cells, made by hand because no level fills the grid; the tests
        // index up to row 5 and column 4.
        gc->mapBlockGameObject.assign(8, std::vector<BlockData>(7));
        gc->turnPlay = 6;
        progress = GameObject::create("Progress")->addComponent<Image>();
        ui->processImage = progress;
        // Captures this, so the fixture must stay where it was built; each test keeps it as a
        // local.
        ui->turnOnSound.set(gc, [this](int i) { sounds.push_back(i); });
    }
    GameObject* area(Vector2 at, float side) { return instantiate(PiecesSkills::boomArea(side), Vector3(at)); }
    /// A kinematic box tagged `tag` that belongs to no grid.
    GameObject* loose(const char* tag, Vector2 at, GameObject* parent) {
        GameObject* g = GameObject::create("Loose", parent);
        g->tag = tag;
        g->transform().setPosition(Vector3(at));
        g->addComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::KINEMATIC);
        g->addComponent<BoxCollider2D>()->setSize({1, 1});
        return g;
    }
    // Row first, then column, with no bounds check: rows end at 7 and columns at 6.
    int cell(int row, int column) const { return gc->mapBlockGameObject[size_t(row)][size_t(column)].value; }
};
}  // namespace

// The area is a square of side 3 centred on (0, 3.55), so it covers x -1.5 to 1.5 and y 2.05 to
// 5.05. All three bricks of row 2 stand in it, and tags decide which of them go.
TEST(BoomEffect, RemovesTheBricksItTouchesAndKeepsTheGridAndCounterRight) {
    AreaBoard s;
    // Row 2 stands at y 3.55: columns 2, 3 and 4 at x -1.2, 0 and 1.2.
    s.brick(2, 2, 0, 30);
    s.brick(2, 3, 0, 40);
    s.brick(2, 4, 22, 10);  // electric: a trigger tagged "Electric", not a "Block"
    s.brick(5, 3, 0, 50);   // out of reach at y 6.55
    // Read after the bricks are placed and before the area exists, so the later check measures
    // only the two removals.
    const int counted = s.gc->maxBlockCount;
    // Stands well inside the area, so its survival can only come from its tag and not from
    // distance.
    GameObject* away = s.loose("Ground", {0.6f, 3.55f}, nullptr);
    s.area({0, 3.55f}, 3.0f);
    s.engine.runFrames(3);
    EXPECT_EQ(s.cell(2, 2), 0);
    EXPECT_EQ(s.cell(2, 3), 0);
    // Clearing the value alone is not enough: the type and the block flag have to be reset too.
    EXPECT_EQ(s.gc->mapBlockGameObject[2][3].type, IDBricks::NONE);
    EXPECT_FALSE(s.gc->mapBlockGameObject[2][3].block);
    EXPECT_EQ(s.cell(2, 4), 10);
    EXPECT_EQ(s.cell(5, 3), 50);
    EXPECT_EQ(s.gc->maxBlockCount, counted - 2);
    EXPECT_EQ(s.liveBrickCount(), 2);
    EXPECT_FALSE(away->isDestroyQueued());  // other tags are left alone
    EXPECT_GT(s.gc->goldLevel, 0);  // a removed brick pays like a broken one
}

TEST(BoomEffect, ALooseBlockIsDetachedBeforeTheProgressUpdateAndTheAreaEndsAfterItsLife) {
    AreaBoard s;
    s.brick(4, 0, 0, 10);
    s.brick(4, 1, 0, 10);
    // Set by hand to give a plain fraction. With the loose block gone, two of four remain and the
    // bar shows 1 - 2/4 = 0.5; were it still under blockList during the update, the bar would show
    // 1 - 3/4 = 0.25.
    s.gc->maxBlockCount = 4;
    Weak<GameObject> l(s.loose("Block", {2.4f, 0.55f}, s.gc->blockList));
    // Columns are 1.2 apart, so the two grid bricks stand at x -3.6 and -2.4, far from an area
    // that starts at x 1.9.
    s.area({2.4f, 0.55f}, 1.0f);
    s.engine.runFrames(3);
    // Gone, queued, or at least no longer under the brick list (read through a weak reference).
    EXPECT_TRUE(!l || l->isDestroyQueued() || l->parent() != s.gc->blockList);
    // Two bricks remain under blockList out of four counted: the bar shows half done.
    EXPECT_FLOAT_EQ(s.progress->fillAmount, 0.5f);
    int areas = 0;
    for (GameObject* g : s.engine.scenes().activeScene()->roots()) areas += g->name() == "BoomArea" && !g->isDestroyQueued();
    EXPECT_EQ(areas, 1);
    s.engine.runSeconds(1.6);
    areas = 0;
    // Unlike the first count, this one does not skip queued objects: the area has to be gone from
    // the scene.
    for (GameObject* g : s.engine.scenes().activeScene()->roots()) areas += g->name() == "BoomArea";
    EXPECT_EQ(areas, 0);
}

TEST(DotSound, TicksOnlyForDotSoundColliders) {
    AreaBoard s;
    GameObject* trigger = GameObject::create("Tick");
    trigger->transform().setPosition({0, 0, 0});
    auto* body = trigger->addComponent<Rigidbody2D>();
    // With gravity the body would drop away from the boxes placed around the origin.
    body->setGravityScale(0);
    // A sleeping body can be left out of contact checks, and this one has to notice a box that
    // appears three frames later.
    body->setSleepingAllowed(false);
    auto* box = trigger->addComponent<BoxCollider2D>();
    box->setSize({1, 1});
    box->setTrigger(true);
    trigger->addComponent<DotSound>();
    s.loose("Block", {0, 0}, nullptr);
    s.loose("Ground", {0.2f, 0}, nullptr);
    s.engine.runFrames(3);
    EXPECT_TRUE(s.sounds.empty());
    s.loose("DotSound", {-0.2f, 0}, nullptr);
    s.engine.runFrames(3);
    // Block and Ground still overlap the trigger here, so the single entry also shows that staying
    // in contact for several frames adds no further tick.
    EXPECT_EQ(s.sounds, std::vector<int>{SOUND_SPIN});
}

TEST(BillBoard, TurnsAsTheCameraTurnsWhateverItsParent) {
    Engine engine;
    GameObject* camera = GameObject::create("Main Camera");
    camera->addComponent<Camera>();
    camera->transform().localEulerAngles = {0, 0, 30};
    GameObject* parent = GameObject::create("Spinning");
    parent->transform().localEulerAngles = {0, 0, 75};
    GameObject* label = GameObject::create("Label", parent);
    label->addComponent<BillBoard>();
    engine.runFrames(1);
    // The world angle is compared. Under a parent at 75 the label needs a local angle of 30 - 75 =
    // -45, and under one at -40 it needs 70, so a local angle set once would fail the second
    // check.
    EXPECT_NEAR(label->transform().rotationZ(), 30.f, 1e-3f);
    parent->transform().localEulerAngles = {0, 0, -40};
    engine.runFrames(1);
    EXPECT_NEAR(label->transform().rotationZ(), 30.f, 1e-3f);
}

TEST(DestroyGameobject, HidesItsParentOrItself) {
    Engine engine;
    GameObject* panel = GameObject::create("Panel");
    GameObject* inner = GameObject::create("Inner", panel);
    auto* sw = inner->addComponent<DestroyGameobject>();
    // The two names differ by one digit but not in an obvious way: setActive1() hides the
    // component's own object, setActive() hides the parent.
    sw->setActive1();
    EXPECT_FALSE(inner->activeSelf());
    EXPECT_TRUE(panel->activeSelf());
    inner->setActive(true);
    sw->setActive();
    EXPECT_FALSE(panel->activeSelf());
    // activeSelf is the object's own flag, so it stays true under a hidden parent.
    EXPECT_TRUE(inner->activeSelf());
}

TEST(DestroyGameobject, TheAnnouncementsGotItClosesTheWholeAnnouncement) {
    BoardScene s(0, false);
    GameObject* kind = s.gc->tusBrick->find("2");
    ASSERT_TRUE(kind);
    s.gc->tusBrick->setActive(true);
    kind->setActive(true);
    // Found by position, so reordering the children of this panel breaks the test.
    GameObject* gotIt = kind->child(3);
    ASSERT_TRUE(gotIt && gotIt->getComponent<Button>());
    // Pressing the button tests the scene's own wiring, which a direct call to the switch would
    // bypass.
    ASSERT_TRUE(gotIt->getComponent<Button>()->press());
    EXPECT_FALSE(s.gc->tusBrick->activeSelf());
}
