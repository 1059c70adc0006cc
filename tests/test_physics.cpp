/*
 * Exercises Physics2D the way game code uses it: objects get colliders and bodies, the engine is
 * stepped, and the outcome is read from transforms, recorded callbacks and circle casts. The
 * fixture gives each test its own Engine and physics system, plus helpers that place walls and
 * balls. Small behaviours do the watching: one stores collision and trigger callbacks, one runs a
 * check on each physics step, and one turns its object by writing the transform. Shapes are placed
 * so that expected distances can be worked out by hand from faces, radii and speeds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "platform/physics/ArcadeBall.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/core/Time.h"

namespace {
constexpr float ballRadius = 0.23f;
constexpr float pi = std::numbers::pi_v<float>;

// Logs callbacks for checks after the run. Tags are copied when the callback arrives, so they stay
// readable if the other object is later changed or destroyed; the stored pointers do not have that
// protection.
struct Recorder : Behaviour {
    std::vector<Collision2D> hits;
    std::vector<std::string> hitTags;
    std::vector<Collider2D*> triggers;
    std::vector<std::string> triggerTags;
    bool stopOnHit = false;
    void onCollisionEnter2D(const Collision2D& c) override {
        hits.push_back(c);
        hitTags.push_back(c.gameObject->tag);
        if (stopOnHit)
            if (auto* rb = gameObject()->getComponentInParent<Rigidbody2D>()) rb->setVelocity({0, 0});
    }
    void onTriggerEnter2D(Collider2D* other) override {
        triggers.push_back(other);
        triggerTags.push_back(other->gameObject()->tag);
    }
};

/// Runs a check after every physics step.
struct StepProbe : Behaviour {
    std::function<void()> check;
    // Counts steps even when no check is set, so a test can prove that the physics really ran.
    int steps = 0;
    void fixedUpdate() override {
        ++steps;
        if (check) check();
    }
};

// Turns the object once per frame through its transform, not through the body, so physics has to
// pick up the motion by itself.
struct Spinner : Behaviour {
    float degreesPerSecond = 0;
    void update() override { transform().localEulerAngles.z += degreesPerSecond * Time::deltaTime; }
};

class PhysicsTest : public ::testing::Test {
protected:
    Engine engine;
    // Must stay below the engine, because members are initialised in the order they are declared.
    Physics2D* physics = engine.addSystem(std::make_unique<Physics2D>());

    // The centre is local to the parent; without a parent it is a world position. The tag doubles
    // as the object's name.
    GameObject* wall(Vector2 centre, Vector2 size, const std::string& tag = "Wall", GameObject* parent = nullptr) {
        GameObject* g = GameObject::create(tag, parent);
        g->tag = tag;
        g->transform().localPosition = centre;
        g->addComponent<BoxCollider2D>()->setSize(size);
        return g;
    }
    /// Four walls around a box of the inner size, centred on the origin.
    void arena(float width, float height) {
        // Each wall is 1 thick and centred half a unit outside, so its inner face lies exactly on
        // the box. For a height of 12 the top wall is centred at 6.5 and spans 6 to 7. The extra 2
        // in length closes the corners.
        wall({0, height / 2 + 0.5f}, {width + 2, 1});
        wall({0, -height / 2 - 0.5f}, {width + 2, 1});
        wall({-width / 2 - 0.5f, 0}, {1, height + 2});
        wall({width / 2 + 0.5f, 0}, {1, height + 2});
    }
    GameObject* ball(Vector2 at, Vector2 velocity, GameObject* parent = nullptr) {
        GameObject* g = GameObject::create("Ball", parent);
        g->tag = "Ball";
        g->transform().localPosition = at;
        // The velocity is in world axes even when the ball has a turned parent; the position above
        // is local.
        ArcadeBall::attach(*g, ballRadius)->setVelocity(velocity);
        return g;
    }
    // Each call adds another object that keeps running for the rest of the test. Checks often
    // capture locals by reference, so the engine must not be stepped after those locals are gone.
    StepProbe* probe(std::function<void()> check) {
        auto* p = GameObject::create("Probe")->addComponent<StepProbe>();
        p->check = std::move(check);
        return p;
    }
    static Vector2 fromDegrees(float degrees, float speed) {
        float r = degrees * pi / 180.f;
        return {speed * std::cos(r), speed * std::sin(r)};
    }
};

TEST_F(PhysicsTest, BallsKeepTheirSpeedAndNeverSlideAlongAWall) {
    arena(7.0f, 12.0f);
    // Shallow angles are where Box2D's default restitution threshold glues a ball to a wall.
    const std::vector<float> angles{1.5f, 4.f, 33.f, 88.f, 181.f, 267.f};
    std::vector<Rigidbody2D*> bodies;
    // Starting points run from (-2, -4) to (2, 2.5), all inside the box. The balls may cross,
    // since balls do not collide with each other.
    for (std::size_t i = 0; i < angles.size(); ++i)
        bodies.push_back(ball({-2.f + 0.8f * static_cast<float>(i), -4.f + 1.3f * static_cast<float>(i)},
                              fromDegrees(angles[i], 16.f))
                             ->getComponent<Rigidbody2D>());
    // The extremes are gathered over all steps and judged once at the end, so a fault that lasts a
    // single step still shows.
    float worstSpeedError = 0, smallestAxisShare = 1;
    float farthest = -1e9f;
    auto* p = probe([&] {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            Vector2 v = bodies[i]->velocity();
            worstSpeedError = std::max(worstSpeedError, std::fabs(v.magnitude() - 16.f));
            // Elastic reflections off axis-aligned walls keep |vx| and |vy|; sticking zeroes one.
            Vector2 start = fromDegrees(angles[i], 16.f);
            // Compares each axis speed with its starting value. At 1.5 degrees the vertical part
            // is about 0.42 of 16, so the total speed would barely show its loss, but the share
            // would fall to 0. The floor of 0.001 avoids dividing by almost nothing.
            float share = std::min(std::fabs(v.x) / std::max(std::fabs(start.x), 1e-3f),
                                   std::fabs(v.y) / std::max(std::fabs(start.y), 1e-3f));
            smallestAxisShare = std::min(smallestAxisShare, share);
            Vector3 pos = bodies[i]->transform().position();
            // Distance of the centre beyond the inner faces, negative while inside. A ball
            // touching a wall gives -0.23, and the check at the end allows 0.02 more.
            farthest = std::max({farthest, std::fabs(pos.x) - 3.5f, std::fabs(pos.y) - 6.f});
        }
    });
    engine.runSeconds(60.0);
    EXPECT_GE(p->steps, 3000);
    EXPECT_LT(worstSpeedError, 1e-3f);
    EXPECT_GT(smallestAxisShare, 0.9f);
    EXPECT_LT(farthest, -ballRadius + 0.02f) << "a ball left the box";
}

TEST_F(PhysicsTest, BallsBounceOffAKinematicBoxSpunAndMovedByItsTransform) {
    arena(8.f, 8.f);
    GameObject* holder = GameObject::create("Holder");
    // The box hangs under a holder so that it can spin by its own transform while its parent
    // slides it.
    GameObject* box = wall({0, 0}, {2.f, 0.6f}, "Block", holder);
    auto* rb = box->addComponent<Rigidbody2D>();
    rb->setBodyType(RigidbodyType2D::KINEMATIC);
    box->addComponent<Spinner>()->degreesPerSecond = 540.f;
    auto* boxHits = box->addComponent<Recorder>();

    std::vector<GameObject*> balls;
    // Sixteen balls start on a circle of radius 3, 22.5 degrees apart, all aimed at the centre.
    // Ball 4, for example, starts at (0, 3) with velocity (0, -16).
    for (int i = 0; i < 16; ++i) {
        float a = 22.5f * static_cast<float>(i);
        Vector2 dir = fromDegrees(a, 1.f);
        balls.push_back(ball(dir * 3.f, -dir * 16.f));
    }
    float worstPenetration = 0;
    int bodyLag = 0;
    probe([&] {
        // The ball's centre in the box's frame must stay at least a radius outside the box.
        const Transform& bt = box->transform();
        // In the box's own frame it is an upright rectangle reaching 1 by 0.3 from its centre,
        // however far it has turned.
        Affine2D toBox = bt.worldMatrix().inverse();
        for (GameObject* b : balls) {
            Vector2 q = toBox.apply(b->transform().position());
            float dx = std::max(std::fabs(q.x) - 1.f, 0.f), dy = std::max(std::fabs(q.y) - 0.3f, 0.f);
            // Gives the distance to the box from outside, or minus the depth to the nearest face
            // from inside. A centre at (1.3, 0) gives 0.3 and no penetration; one at (0, 0) gives
            // -0.3, so a penetration of 0.53.
            float outside = (dx > 0 || dy > 0) ? std::hypot(dx, dy) : -std::min(1.f - std::fabs(q.x), 0.3f - std::fabs(q.y));
            worstPenetration = std::max(worstPenetration, ballRadius - outside);
        }
    });
    // Slide the holder back and forth by code too: the box follows its parent.
    auto* mover = probe([&] {
        // The holder swings 1.5 units to either side. Only the parent's transform is written, so
        // the box's body must derive its motion from the hierarchy.
        holder->transform().localPosition.x = 1.5f * std::sin(static_cast<float>(Time::time) * 2.f);
        (void)bodyLag;
    });
    (void)mover;
    engine.runSeconds(10.0);
    // More hits than balls means that some came back for another bounce.
    EXPECT_GT(boxHits->hits.size(), 16u);
    EXPECT_LT(worstPenetration, 0.03f);
    // A moving, spinning box would normally add or take speed; a ball has to leave at 16 all the
    // same.
    for (GameObject* b : balls) EXPECT_NEAR(b->getComponent<Rigidbody2D>()->velocity().magnitude(), 16.f, 1e-3f);
}

TEST_F(PhysicsTest, ABarSweptFasterThanABallPerStepNeverLetsOneThrough) {
    arena(8.f, 8.f);
    // A thin bar across the whole height: a ball can change sides only by tunnelling. It moves
    // 0.8 units per step, more than a ball's diameter plus its thickness.
    GameObject* bar = wall({0, 0}, {0.2f, 8.f}, "Block");
    bar->addComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::KINEMATIC);
    std::vector<GameObject*> balls;
    for (int i = 0; i < 10; ++i) {
        // Five balls start on each side, at x from -2 to -3.2 and from 2 to 3.2. Their paths are
        // close to vertical, so it is mostly the sweeping bar that reaches them.
        float x = i < 5 ? -2.f - 0.3f * static_cast<float>(i) : 2.f + 0.3f * static_cast<float>(i - 5);
        balls.push_back(ball({x, -3.5f + 0.7f * static_cast<float>(i)}, fromDegrees(80.f + 3.f * static_cast<float>(i), 16.f)));
    }
    std::vector<float> side;
    for (GameObject* b : balls) side.push_back(b->transform().position().x < 0 ? -1.f : 1.f);
    int crossings = 0;
    float barX = 0, barSpeed = 40.f;
    auto* driver = GameObject::create("Driver")->addComponent<StepProbe>();
    driver->check = [&] {
        // Runs after each step: count crossings, then move the bar for the next one.
        for (std::size_t i = 0; i < balls.size(); ++i) {
            float s = balls[i]->transform().position().x < bar->transform().position().x ? -1.f : 1.f;
            // The side is stored again after each step, so a ball that goes through and comes back
            // counts twice.
            if (s != side[i]) ++crossings;
            side[i] = s;
        }
        barX += barSpeed * Time::fixedDeltaTime;
        // Turning back past 2.4 keeps the bar short of the walls at 4, with room left for a ball
        // of diameter 0.46.
        if (std::fabs(barX) > 2.4f) barSpeed = -barSpeed;
        bar->transform().localPosition.x = barX;
    };
    engine.runSeconds(10.0);
    EXPECT_EQ(crossings, 0);
    // No velocity was ever set on the bar. The body reports the one implied by its transform: 0.8
    // units in a step of 0.02 s is 40.
    EXPECT_NEAR(bar->getComponent<Rigidbody2D>()->velocity().magnitude(), 40.f, 1e-3f);
}

TEST_F(PhysicsTest, CollisionReportsTagPointAndNormalOncePerContact) {
    GameObject* floor = wall({0, -1.f}, {10, 2}, "Down");  // top face at y = 0
    auto* floorHits = floor->addComponent<Recorder>();
    // The collider sits on a child; the body's object receives the callbacks as well.
    GameObject* b = ball({1.f, 3.f}, {0, -16.f});
    GameObject* child = GameObject::create("Shape", b);
    child->tag = "Ball";
    // The circle that came with the ball is switched off, so the child's circle is the one that
    // touches the floor.
    b->getComponent<CircleCollider2D>()->setEnabled(false);
    child->addComponent<CircleCollider2D>()->setRadius(ballRadius);
    auto* onBody = b->addComponent<Recorder>();
    // Stopping at the first touch keeps the ball on the floor, where its final height can be
    // checked.
    onBody->stopOnHit = true;
    auto* onChild = child->addComponent<Recorder>();

    engine.runSeconds(2.0);
    ASSERT_EQ(onBody->hits.size(), 1u);
    ASSERT_EQ(onChild->hits.size(), 1u);
    ASSERT_EQ(floorHits->hits.size(), 1u);
    const Collision2D& hit = onBody->hits[0];
    EXPECT_EQ(onBody->hitTags[0], "Down");
    EXPECT_EQ(hit.gameObject, floor);
    EXPECT_EQ(hit.collider, floor->getComponent<Collider2D>());
    // The ball falls straight down at x = 1 onto the face at y = 0, so they touch at (1, 0).
    EXPECT_NEAR(hit.point.x, 1.f, 0.02f);
    EXPECT_NEAR(hit.point.y, 0.f, 0.02f);
    EXPECT_NEAR(hit.normal.x, 0.f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-4f) << "normal points away from the other collider";
    EXPECT_EQ(floorHits->hitTags[0], "Ball");
    // Each side gets its own normal, so the floor sees the opposite of what the ball sees.
    EXPECT_NEAR(floorHits->hits[0].normal.y, -1.f, 1e-4f);
    // The report names the collider that touched, on the child, not the object that owns the body.
    EXPECT_EQ(floorHits->hits[0].collider, child->getComponent<Collider2D>());
    EXPECT_TRUE(onBody->triggers.empty());
    // The stopped ball rests on the floor (the transform was written back).
    EXPECT_NEAR(b->transform().position().y, ballRadius, 0.03f);
}

TEST_F(PhysicsTest, TriggersReportEntryAndDoNotBounce) {
    GameObject* t = wall({0, 2.f}, {4, 0.5f}, "Electric");
    // As a trigger it reports through the trigger callbacks alone; both hit lists are checked to
    // be empty.
    t->getComponent<Collider2D>()->setTrigger(true);
    auto* triggerSide = t->addComponent<Recorder>();
    GameObject* b = ball({0, 0}, {0, 16.f});
    auto* ballSide = b->addComponent<Recorder>();
    engine.runSeconds(1.0);
    ASSERT_EQ(ballSide->triggers.size(), 1u);
    EXPECT_EQ(ballSide->triggerTags[0], "Electric");
    EXPECT_EQ(ballSide->triggers[0], t->getComponent<Collider2D>());
    ASSERT_EQ(triggerSide->triggers.size(), 1u);
    EXPECT_EQ(triggerSide->triggerTags[0], "Ball");
    EXPECT_TRUE(ballSide->hits.empty());
    EXPECT_TRUE(triggerSide->hits.empty());
    // At 16 units per second the ball is near y = 16 after one second; a bounce would have sent it
    // down instead.
    EXPECT_GT(b->transform().position().y, 10.f) << "went straight through";
    EXPECT_NEAR(b->getComponent<Rigidbody2D>()->velocity().y, 16.f, 1e-4f);
}

TEST_F(PhysicsTest, SwitchedOffCollidersArePassedThroughAndWorkAgainWhenSwitchedOn) {
    struct Case {
        const char* name;
        std::function<void(GameObject* wallObject, bool on)> set;
    };
    // Three ways to take a collider out of the world: the component, its object, or an object
    // above it.
    const std::vector<Case> cases{
        {"collider disabled", [](GameObject* w, bool on) { w->getComponent<Collider2D>()->setEnabled(on); }},
        {"object inactive", [](GameObject* w, bool on) { w->setActive(on); }},
        {"parent inactive", [](GameObject* w, bool on) { w->parent()->setActive(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* root = GameObject::create("Root");
        // The wall has a holder of its own, so switching off its parent does not switch off the
        // ball, which hangs directly under the root.
        GameObject* w = wall({0, 3.f}, {6, 1}, "Block", GameObject::create("WallHolder", root));
        c.set(w, false);
        GameObject* b = ball({0, 0}, {0, 16.f}, root);
        auto* seen = b->addComponent<Recorder>();
        engine.runSeconds(1.0);
        EXPECT_TRUE(seen->hits.empty());
        EXPECT_GT(b->transform().position().y, 10.f);

        c.set(w, true);
        b->transform().localPosition = {0, 0, 0};  // teleported by code
        // The lower face is at 2.5, so the ball touches after travelling 2.27, about 0.14 s. It
        // then flies down with nothing below it, which makes one hit.
        engine.runSeconds(0.5);
        ASSERT_EQ(seen->hits.size(), 1u);
        EXPECT_LT(b->getComponent<Rigidbody2D>()->velocity().y, -15.f) << "bounced back";
        GameObject::destroy(root);
        // Destruction takes effect during a frame; without this one the objects of this case would
        // still be there in the next.
        engine.runFrames(1);
    }
    // Counts what is left after all cases, so a body leaked by any of them shows here.
    EXPECT_EQ(physics->bodyCount(), 0);
}

TEST_F(PhysicsTest, BallsPassThroughBallsButNotOtherLayers) {
    GameObject* a = ball({-2, 0}, {8, 0});
    GameObject* b = ball({2, 0}, {-8, 0});
    auto* seen = a->addComponent<Recorder>();
    engine.runSeconds(1.0);
    EXPECT_TRUE(seen->hits.empty());
    // They meet at x = 0 after a quarter of a second and, not colliding, end near 6 and -6.
    EXPECT_GT(a->transform().position().x, 4.f);
    EXPECT_LT(b->transform().position().x, -4.f);

    // Sends the two towards each other again, on new layers, higher up.
    auto again = [&](int layerA, int layerB, float y) {
        a->layer = layerA;
        b->layer = layerB;
        a->transform().localPosition = {-2, y, 0};
        b->transform().localPosition = {2, y, 0};
        a->getComponent<Rigidbody2D>()->setVelocity({8, 0});
        b->getComponent<Rigidbody2D>()->setVelocity({-8, 0});
        engine.runSeconds(1.0);
    };
    // The same bodies on the default layer collide; a custom pair can be switched off.
    again(Physics2D::defaultLayer, Physics2D::defaultLayer, 5);
    ASSERT_EQ(seen->hits.size(), 1u);
    EXPECT_EQ(seen->hits[0].gameObject, b);
    // Thrown back at the meeting point, the ball is on its starting side again, where passing
    // through would have put it near 6.
    EXPECT_LT(a->transform().position().x, -1.f);

    // A layer outside the matrix, set after the colliders were built, counts as the default one.
    again(40, -3, 10);
    ASSERT_EQ(seen->hits.size(), 2u);
    EXPECT_EQ(seen->hits[1].gameObject, b);

    // The pair is set in one order and read in the other, because the matrix is symmetric.
    physics->setLayerCollision(3, 5, false);
    EXPECT_FALSE(physics->layersCollide(5, 3));
    EXPECT_TRUE(physics->layersCollide(3, 3));
    EXPECT_FALSE(physics->layersCollide(Physics2D::ballLayer, Physics2D::ballLayer));
    EXPECT_TRUE(physics->layersCollide(Physics2D::ballLayer, Physics2D::defaultLayer));
}

TEST_F(PhysicsTest, CircleCastFindsTheFirstColliderInTheMask) {
    GameObject* box = wall({5, 0}, {1, 2}, "Block");  // left face at x = 4.5
    GameObject* far = wall({9, 0}, {1, 8}, "Wall");
    far->layer = 4;
    // Stands in front of the box, so a cast along x finds it first, but only when triggers are
    // asked for.
    GameObject* sensor = wall({2, 0}, {0.2f, 3}, "Fan");
    sensor->getComponent<Collider2D>()->setTrigger(true);
    GameObject* disc = GameObject::create("Disc");
    disc->transform().localPosition = {0, 5, 0};
    disc->addComponent<CircleCollider2D>()->setRadius(1.f);

    struct Case {
        const char* name;
        Vector2 origin, direction;
        LayerMask mask;
        bool triggers;
        GameObject* expected;
        float distance;
        Vector2 normal;
    };
    const LayerMask defaultOnly = Physics2D::layerBit(0);
    // A distance is how far the circle's centre travels, so the radius of 0.25 comes off: 4.5 -
    // 0.25 = 4.25 for the box, 1.9 - 0.25 = 1.65 for the sensor, 5 - 1 - 0.25 = 3.75 for the disc.
    // A circle already touching a face hits at 0 when it moves in and not at all when it moves
    // away.
    const std::vector<Case> cases{
        {"box face", {0, 0}, {1, 0}, Physics2D::allLayers, false, box, 4.25f, {-1, 0}},
        {"unnormalised direction", {0, 0}, {7, 0}, Physics2D::allLayers, false, box, 4.25f, {-1, 0}},
        {"trigger included", {0, 0}, {1, 0}, Physics2D::allLayers, true, sensor, 1.65f, {-1, 0}},
        {"circle", {0, 0}, {0, 1}, Physics2D::allLayers, false, disc, 3.75f, {0, -1}},
        {"above the box, layer 4 masked out", {0, 2}, {1, 0}, defaultOnly, false, nullptr, 0, {}},
        {"above the box, layer 4 seen", {0, 2}, {1, 0}, Physics2D::layerBit(4), false, far, 8.25f, {-1, 0}},
        {"starting inside", {5, 0.5f}, {-1, 0}, Physics2D::allLayers, false, box, 0.f, {1, 0}},
        {"touching and leaving", {4.25f, 0}, {-1, 0}, Physics2D::allLayers, false, nullptr, 0, {}},
        {"touching and entering", {4.25f, 0}, {1, 0}, Physics2D::allLayers, false, box, 0.f, {-1, 0}},
        {"out of reach", {0, -3}, {1, 0}, defaultOnly, false, nullptr, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto hit = physics->circleCast(c.origin, 0.25f, c.direction, 20.f, c.mask, c.triggers);
        if (!c.expected) {
            EXPECT_FALSE(hit.has_value()) << hit->collider->gameObject()->name() << " at " << hit->distance;
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider->gameObject(), c.expected);
        EXPECT_NEAR(hit->distance, c.distance, 0.01f);
        // The fraction is relative to the reach of 20, so 4.25 gives 0.2125.
        EXPECT_NEAR(hit->fraction, c.distance / 20.f, 0.001f);
        EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-3f);
        EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-3f);
        // The centroid is the circle's centre at the moment of touch. The direction is normalised
        // here because one case passes a length of 7.
        Vector2 centroid = c.origin + c.direction.normalized() * hit->distance;
        EXPECT_NEAR(hit->centroid.x, centroid.x, 1e-4f);
        EXPECT_NEAR(hit->centroid.y, centroid.y, 1e-4f);
        // The contact point lies one radius from the centroid, against the normal: from (4.25, 0)
        // with normal (-1, 0) it is (4.5, 0).
        EXPECT_NEAR(Vector2::distance(hit->point, hit->centroid - hit->normal * 0.25f), 0.f, 1e-4f);
    }
    // A diagonal cast meets the box face with the face's normal; the point lies on the face.
    auto diag = physics->circleCast({0, -4.5f}, 0.25f, {1, 1}, 20.f, defaultOnly);
    ASSERT_TRUE(diag.has_value());
    EXPECT_EQ(diag->collider->gameObject(), box);
    EXPECT_NEAR(diag->point.x, 4.5f, 0.01f);
    EXPECT_NEAR(diag->normal.x, -1.f, 1e-3f);
}

TEST_F(PhysicsTest, CollidersFollowScaleAndPolygonPieces) {
    GameObject* parent = GameObject::create("Scaled");
    parent->transform().localScale = {2, 2, 1};
    GameObject* box = wall({2.5f, 0}, {1, 1}, "Block", parent);  // world x 5, half width 1
    auto hit = physics->circleCast({0, 0}, 0.1f, {1, 0}, 20.f);
    ASSERT_TRUE(hit.has_value());
    // The scaled face is at 5 - 1 = 4, less the radius of 0.1. The cast comes straight after the
    // wall is created, with no frame between.
    EXPECT_NEAR(hit->distance, 3.9f, 0.01f);
    parent->transform().localScale = {1, 1, 1};  // world x 2.5 now, half width 0.5
    engine.runFrames(2);
    hit = physics->circleCast({0, 0}, 0.1f, {1, 0}, 20.f);
    ASSERT_TRUE(hit.has_value());
    // Unscaled, the face is at 2.5 - 0.5 = 2, less the radius of 0.1.
    EXPECT_NEAR(hit->distance, 1.9f, 0.01f);
    // The box has to be gone before the casts at the star, which is centred on the origin.
    GameObject::destroy(box);
    engine.runFrames(1);

    // An eight-pointed star from convex pieces: the tip at 180 degrees is met first from the left.
    GameObject* starObject = GameObject::create("Star");
    auto* star = starObject->addComponent<PolygonCollider2D>();
    star->setPieces(PolygonCollider2D::star(8, 1.f, 0.5f));
    hit = physics->circleCast({-5, 0}, 0.1f, {1, 0}, 20.f);
    ASSERT_TRUE(hit.has_value());
    // The left tip is at x = -1, so the centre travels 5 - 1 - 0.1.
    EXPECT_NEAR(hit->distance, 3.9f, 0.01f);
    // Between two tips (at 22.5 degrees off a tip) the cast reaches the notch region, deeper in.
    float a = 157.5f * pi / 180.f;
    Vector2 from{5 * std::cos(a), 5 * std::sin(a)};
    hit = physics->circleCast(from, 0.05f, -from, 20.f);
    ASSERT_TRUE(hit.has_value());
    // The centre must get within 0.75 of the origin; a tip at radius 1 would have stopped it at
    // 1.05.
    EXPECT_GT(hit->distance, 5.f - 0.75f);

    // An octagon of more than the box's reach, and a refused concave outline.
    star->setPoints(PolygonCollider2D::regularPolygon(8, 1.f, 22.5f));
    hit = physics->circleCast({-5, 0}, 0.1f, {1, 0}, 20.f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 5.f - std::cos(pi / 8) - 0.1f, 0.01f);
    LogCapture log;
    // The third point is pulled in towards the base, which makes the outline concave.
    star->setPoints({{0, 0}, {2, 0}, {1, 0.2f}, {1, 2}});
    EXPECT_TRUE(log.contains("not convex"));
    // A refused outline leaves the collider without a shape; the octagon set before does not stay
    // behind.
    EXPECT_FALSE(physics->circleCast({-5, 0}, 0.1f, {1, 0}, 20.f).has_value());
    // Twelve corners are split into pieces Box2D accepts.
    star->setPoints(PolygonCollider2D::regularPolygon(12, 1.f, 0.f));
    hit = physics->circleCast({-5, 0}, 0.1f, {1, 0}, 20.f);
    ASSERT_TRUE(hit.has_value());
    // With no turn, one of the twelve corners lies at 180 degrees, so the distance is again 5 - 1
    // - 0.1.
    EXPECT_NEAR(hit->distance, 3.9f, 0.01f);
}

TEST_F(PhysicsTest, DynamicBodiesFollowCodeAndWriteBackThroughParents) {
    GameObject* holder = GameObject::create("Holder");
    holder->transform().localPosition = {10, 0, 0};
    holder->transform().localEulerAngles.z = 90;
    // The ball sits at the holder's origin, so it starts at world (10, 0) and gets to x = 14 in
    // one second.
    GameObject* b = ball({0, 0}, {4, 0}, holder);
    engine.runSeconds(1.0);
    // Moving 4 units along world +x in a holder turned 90 degrees is local -y.
    EXPECT_NEAR(b->transform().position().x, 14.f, 0.05f);
    EXPECT_NEAR(b->transform().localPosition.y, -4.f, 0.05f);
    // Moving the parent carries the body along.
    holder->transform().localPosition = {0, 20, 0};
    // The ball is stopped so that the parent's move is all that changes its world position from
    // here on.
    b->getComponent<Rigidbody2D>()->setVelocity({0, 0});
    engine.runFrames(2);
    // Local (0, -4) in the turned holder at (0, 20) is world (4, 20).
    EXPECT_NEAR(b->transform().position().x, 4.f, 0.05f);
    auto hit = physics->circleCast({4, 30}, 0.1f, {0, -1}, 20.f, Physics2D::layerBit(Physics2D::ballLayer));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject(), b);
    // Coming from above, the circle stops with its centre one ball radius and its own radius over
    // the ball: 20 + 0.23 + 0.1.
    EXPECT_NEAR(hit->centroid.y, 20.f + ballRadius + 0.1f, 0.06f);
    EXPECT_NEAR(hit->centroid.x, 4.f, 1e-4f);
}

TEST_F(PhysicsTest, ABallTurnedByCodeKeepsItsAngleWhenItMayTurnOrChangesShape) {
    // A ball that never turns holds no angle in the physics world; whatever lets its angle matter
    // (rotation, another shape, another body type) must find the angle its transform had.
    struct Case {
        const char* what;
        std::function<void(GameObject*)> change;
        bool barAcross;  // a bar 1.6 long, upright on the ball: across the path once turned 90 degrees
    } cases[] = {
        {"rotation allowed", [](GameObject* b) { b->getComponent<Rigidbody2D>()->setFixedRotation(false); }, false},
        {"a bar added", [](GameObject* b) { b->addComponent<BoxCollider2D>()->setSize({0.1f, 1.6f}); }, true},
        {"made kinematic", [](GameObject* b) { b->getComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::KINEMATIC); }, false},
    };
    for (const Case& c : cases) {
        GameObject* b = ball({0, 0}, {0, 0});
        // The whole test rests on this starting point: a new ball is not allowed to turn.
        ASSERT_TRUE(b->getComponent<Rigidbody2D>()->fixedRotation());
        b->transform().localEulerAngles.z = 90;
        // Lets physics take in the turned transform before the change, so the angle has to survive
        // from there.
        engine.runFrames(2);
        c.change(b);
        engine.runFrames(3);
        EXPECT_NEAR(b->transform().rotationZ(), 90.f, 1e-3f) << c.what;
        // The cast runs down at x = 0.6, clear of the ball's radius of 0.23. A bar lying across
        // reaches 0.8 to each side and is hit; an upright one would reach just 0.05. This shows
        // the angle in the physics world, not merely in the transform.
        auto hit = physics->circleCast({0.6f, 3}, 0.01f, {0, -1}, 5.f, Physics2D::layerBit(Physics2D::ballLayer));
        EXPECT_EQ(hit.has_value(), c.barAcross) << c.what;
        GameObject::destroy(b);
        // Clears the ball away, so that the next case's cast cannot meet this one's bar.
        engine.runFrames(1);
    }
}

TEST_F(PhysicsTest, KinematicVelocityMovesTheObjectAndADisabledBodyLeavesAStaticCollider) {
    GameObject* mover = wall({0, 0}, {1, 1}, "Block");
    auto* rb = mover->addComponent<Rigidbody2D>();
    rb->setKinematic(true);
    rb->setVelocity({2, 0});
    rb->setAngularVelocity(90);
    engine.runSeconds(1.0);
    // Two units per second and 90 degrees per second for one second give x = 2 and a quarter turn.
    EXPECT_NEAR(mover->transform().position().x, 2.f, 0.05f);
    EXPECT_NEAR(mover->transform().rotationZ(), 90.f, 2.f);
    EXPECT_EQ(mover->getComponent<Collider2D>()->attachedRigidbody(), rb);

    // Without its Rigidbody2D the collider stays in the world as a static body of its own.
    rb->setEnabled(false);
    // The link is gone at once, without a frame in between.
    EXPECT_EQ(mover->getComponent<Collider2D>()->attachedRigidbody(), nullptr);
    engine.runSeconds(0.5);
    EXPECT_NEAR(mover->transform().position().x, 2.f, 0.05f) << "no longer moves";
    auto hit = physics->circleCast({-3, 0}, 0.1f, {1, 0}, 10.f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject(), mover);
    // The count stays at 1 in both states: first the collider's own static body, then the shared
    // one again. A count of 2 would mean the old body was left behind.
    EXPECT_EQ(physics->bodyCount(), 1);
    rb->setEnabled(true);
    EXPECT_EQ(physics->bodyCount(), 1) << "the collider moved back onto the body";
    engine.runSeconds(0.5);
    // The speed of 2 survived the pause, so half a second adds 1 to the x of 2.
    EXPECT_NEAR(mover->transform().position().x, 3.f, 0.05f) << "kept its velocity";
}

TEST_F(PhysicsTest, DestroyingInACallbackIsSafeAndRemovesTheBody) {
    // Destroys its own object while the callbacks of the same step are still being delivered.
    struct SelfDestruct : Behaviour {
        void onCollisionEnter2D(const Collision2D&) override { GameObject::destroy(gameObject()); }
    };
    GameObject* w = wall({0, 2}, {4, 1}, "Block");
    auto* wallSide = w->addComponent<Recorder>();
    GameObject* b = ball({0, 0}, {0, 16});
    struct Counter : Behaviour {
        int* count = nullptr;
        void onCollisionEnter2D(const Collision2D&) override { ++*count; }
    };
    // Added before the counter on purpose: behaviours hear of a hit in the order they were added,
    // so the counter's turn comes after the object is already marked for destruction.
    b->addComponent<SelfDestruct>();
    int lateHits = 0;
    b->addComponent<Counter>()->count = &lateHits;
    // Starts 0.1 to the side and overlaps the first ball, which is harmless because balls ignore
    // each other. Both reach the wall.
    GameObject* b2 = ball({0.1f, 0}, {0, 16});
    auto* second = b2->addComponent<Recorder>();
    // Taken while both balls are alive; only the first destroys itself, so exactly one body goes.
    int before = physics->bodyCount();
    engine.runSeconds(0.5);
    EXPECT_EQ(physics->bodyCount(), before - 1);
    // The ball was queued for destruction by its first behaviour; the second hears nothing.
    // The wall still hears of both balls, and the second ball of the wall.
    EXPECT_EQ(lateHits, 0);
    EXPECT_EQ(wallSide->hits.size(), 2u);
    EXPECT_EQ(second->hits.size(), 1u);
}
}  // namespace

// The cast skips colliders whose earliest possible touch comes after the best hit; it must still
// find exactly the hit that casting against each collider on its own finds first.
TEST_F(PhysicsTest, CircleCastFindsTheSameFirstHitAsCastingAgainstEachColliderAlone) {
    // A fixed seed gives the same boxes and casts on each run, so a failing cast number can be
    // looked up again.
    Random::seed(11);
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 24; ++i) {
        GameObject* g = wall({Random::rangeFloat(-6, 6), Random::rangeFloat(-6, 6)},
                             {Random::rangeFloat(0.2f, 2.f), Random::rangeFloat(0.2f, 2.f)}, "Block");
        g->layer = i + 1;  // one layer each, so a mask picks one collider
        g->transform().localEulerAngles.z = Random::rangeFloat(0, 90);
        boxes.push_back(g);
    }
    // Layer and angle were changed after the colliders were made, so a frame runs before the first
    // cast.
    engine.runFrames(1);
    int hits = 0;
    for (int k = 0; k < 400; ++k) {
        const Vector2 origin{Random::rangeFloat(-7, 7), Random::rangeFloat(-7, 7)};
        const float a = Random::rangeFloat(0, 6.2831853f);
        const Vector2 dir{std::cos(a), std::sin(a)};
        // The range starts at 0, so very thin casts are covered as well as wide ones.
        const float radius = Random::rangeFloat(0.f, 0.4f);
        auto all = physics->circleCast(origin, radius, dir, 30.f);
        std::optional<float> nearest;
        // Several boxes can share the smallest fraction, for instance 0 when a cast starts inside
        // two overlapping boxes. Any of them is then a correct answer.
        std::vector<GameObject*> atNearest;
        for (GameObject* b : boxes) {
            // The mask leaves one box visible, so nothing can be skipped because of a better hit
            // elsewhere.
            auto one = physics->circleCast(origin, radius, dir, 30.f, Physics2D::layerBit(b->layer));
            if (!one) continue;
            if (!nearest || one->fraction < *nearest) {
                nearest = one->fraction;
                atNearest = {b};
            } else if (one->fraction == *nearest) {
                atNearest.push_back(b);
            }
        }
        ASSERT_EQ(all.has_value(), nearest.has_value()) << "cast " << k;
        if (!all) continue;
        ++hits;
        // Compared exactly, with no tolerance: skipping colliders may change which ones are
        // tested, but not the result for the nearest one.
        EXPECT_EQ(all->fraction, *nearest) << "cast " << k;
        EXPECT_NE(std::find(atNearest.begin(), atNearest.end(), all->collider->gameObject()), atNearest.end()) << "cast " << k;
    }
    // Makes sure that more than half of the 400 casts hit something; otherwise the loop could pass
    // by comparing misses with misses.
    EXPECT_GT(hits, 200);
}
