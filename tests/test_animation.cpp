/*
 * Drives AnimationPlayer on a bare engine and checks which clip is current, when completions are
 * reported, and how a pose is laid over a sprite and taken off again. Most tests share a fixture
 * whose brick has three clips of known length: a test sets or queues clips, runs engine time and
 * then asks the player. A handler registered before the test body gathers the completed names in
 * one list. Engine time moves in whole frames, so the checks sit a little to either side of each
 * boundary instead of on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tween/AnimationPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/core/Time.h"

namespace {
// Members are built in declaration order, so the engine must stay first, and the brick must come
// before the two components added to it.
struct AnimationFixture : ::testing::Test {
    Engine engine;
    GameObject* brick = GameObject::create("Brick");
    SpriteRenderer* renderer = brick->addComponent<SpriteRenderer>();
    AnimationPlayer* anim = brick->addComponent<AnimationPlayer>();
    std::vector<std::string> completed;

    // The tests work out their times from these lengths: 0.5 s for "idle", 0.3 s for "hit" and 0.2
    // s for "start". Changing one shifts the checks below.
    void SetUp() override {
        anim->addAnimation("idle", 0.5f, AnimationPose::BREATHE);
        anim->addAnimation("hit", 0.3f, AnimationPose::SQUASH | AnimationPose::FLASH | AnimationPose::SHAKE);
        anim->addAnimation("start", 0.2f, AnimationPose::BOUNCE);
        anim->onComplete.add([this](const std::string& name) { completed.push_back(name); });
        engine.runFrames(1);
    }
};

// Compares with a small tolerance, because a pose that is added and removed again in float
// arithmetic need not come back bit for bit.
void expectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

void expectNear(Color a, Color b) {
    EXPECT_NEAR(a.r, b.r, 1e-4f);
    EXPECT_NEAR(a.g, b.g, 1e-4f);
    EXPECT_NEAR(a.b, b.b, 1e-4f);
    EXPECT_NEAR(a.a, b.a, 1e-4f);
}
}  // namespace

// An unknown name is not an error: its duration is 0, and setting or queueing it returns false and
// leaves the track as it was.
TEST_F(AnimationFixture, DurationsByNameAndUnknownNames) {
    EXPECT_FLOAT_EQ(anim->duration("idle"), 0.5f);
    EXPECT_FLOAT_EQ(anim->duration("hit"), 0.3f);
    EXPECT_EQ(anim->duration("attack2"), 0.f);
    EXPECT_TRUE(anim->hasState());
    EXPECT_FALSE(GameObject::create("Empty")->addComponent<AnimationPlayer>()->hasState());

    EXPECT_TRUE(anim->setAnimation("idle", true));
    // Both refused calls come while "idle" plays, so the last two checks show that they neither
    // replaced it nor left an entry in the queue.
    EXPECT_FALSE(anim->setAnimation("attack2", false));
    EXPECT_FALSE(anim->queue("attack2", false, 0));
    EXPECT_EQ(anim->currentAnimation(), "idle");
    EXPECT_EQ(anim->queuedCount(), 0);
}

TEST_F(AnimationFixture, OnceHoldsTheEndAndLoopKeepsCompleting) {
    EXPECT_EQ(anim->currentAnimation(), "");
    anim->setAnimation("hit", false);
    // At 0.25 s the 0.3 s clip is still running; the next run takes it to 0.75 s, well past its
    // end, and it must still have completed just once.
    engine.runSeconds(0.25);
    EXPECT_FALSE(anim->isComplete());
    EXPECT_TRUE(completed.empty());
    engine.runSeconds(0.5);
    EXPECT_EQ(anim->currentAnimation(), "hit");  // a played-out animation stays current
    EXPECT_TRUE(anim->isComplete());
    EXPECT_EQ(completed, std::vector<std::string>{"hit"});

    completed.clear();
    anim->setAnimation("idle", true);
    // Cycles of 0.5 s end at 0.5, 1.0 and 1.5 s, so 1.6 s gives three completions. A looping clip
    // reports each of them, yet never counts as complete itself.
    engine.runSeconds(1.6);
    EXPECT_EQ(anim->currentAnimation(), "idle");
    EXPECT_TRUE(anim->isLooping());
    EXPECT_FALSE(anim->isComplete());
    EXPECT_EQ(completed, (std::vector<std::string>{"idle", "idle", "idle"}));
}

TEST_F(AnimationFixture, QueuedFollowUpStartsAfterItsDelay) {
    // As a brick's hit does: "hit" once, then "idle" after twice the hit's duration.
    anim->setAnimation("hit", false);
    // The delay is 2 * 0.3 = 0.6 s, counted from the start of "hit". At 0.5 s the finished "hit"
    // is therefore still current, and at 0.65 s "idle" has taken over.
    anim->queue("idle", false, 2 * anim->duration("hit"));
    EXPECT_EQ(anim->queuedCount(), 1);
    engine.runSeconds(0.5);
    EXPECT_EQ(anim->currentAnimation(), "hit");
    engine.runSeconds(0.15);
    EXPECT_EQ(anim->currentAnimation(), "idle");
    EXPECT_EQ(anim->queuedCount(), 0);
    // Track time starts again with the new clip, so it reads about 0.05 s here and not 0.65.
    EXPECT_LT(anim->trackTime(), 0.1f);
}

TEST_F(AnimationFixture, QueueTimingRules) {
    struct Case {
        const char* what;
        bool loop;
        float delay;
        double before, after;  // seconds at which the follow-up is not yet / already current
    };
    // With the 0.3 s "hit" the handover falls at 0.3 s for delay 0, at 0.3 - 0.2 = 0.1 s for the
    // negative delay, at 0.3 s after one loop, and at 0.5 s for the positive delay, even though
    // that is in the middle of a cycle.
    const Case cases[] = {
        {"delay 0 waits for the end", false, 0, 0.25, 0.35},
        {"negative delay starts before the end", false, -0.2f, 0.05, 0.15},
        {"a looping entry hands over after one cycle", true, 0, 0.25, 0.35},
        {"positive delay counts from the start", true, 0.5f, 0.45, 0.55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Setting "hit" afresh replaces the "start" left by the previous case, so the cases do not
        // depend on each other.
        anim->setAnimation("hit", c.loop);
        anim->queue("start", false, c.delay);
        double t0 = Time::time;
        engine.runSeconds(c.before - (Time::time - t0));
        EXPECT_EQ(anim->currentAnimation(), "hit");
        // Subtracting the time that really passed keeps the frame rounding of the first run from
        // adding to the second.
        engine.runSeconds(c.after - (Time::time - t0));
        EXPECT_EQ(anim->currentAnimation(), "start");
    }
}

TEST_F(AnimationFixture, QueuesChainAndSetAnimationDropsThem) {
    anim->setAnimation("start", false);
    anim->queue("hit", false, 0);
    anim->queue("idle", true, 0);
    // Each queued clip waits for the one before it: "start" ends at 0.2 s and "hit" at 0.5 s, so
    // the checks fall at 0.25 and 0.55 s.
    engine.runSeconds(0.25);
    EXPECT_EQ(anim->currentAnimation(), "hit");
    engine.runSeconds(0.3);
    EXPECT_EQ(anim->currentAnimation(), "idle");

    anim->setAnimation("start", false);
    anim->queue("hit", false, 0);
    anim->setAnimation("idle", true);
    EXPECT_EQ(anim->queuedCount(), 0);
    // Long enough for the dropped "hit" to have shown itself, since "start" would have ended after
    // 0.2 s.
    engine.runSeconds(1.0);
    EXPECT_EQ(anim->currentAnimation(), "idle");

    // Queueing on an empty track waits for the delay alone.
    anim->clearTrack();
    anim->queue("hit", false, 0.2f);
    EXPECT_EQ(anim->currentAnimation(), "");
    engine.runSeconds(0.25);
    EXPECT_EQ(anim->currentAnimation(), "hit");
}

TEST_F(AnimationFixture, CompletionHandlerMayStartTheNextAnimation) {
    // This handler replaces the current clip from inside the completion callback, so the player
    // must cope with its track changing while it is still notifying.
    anim->onComplete.add([this](const std::string& name) {
        if (name == "hit") anim->setAnimation("idle", true);
    });
    anim->setAnimation("hit", false);
    engine.runSeconds(0.4);
    EXPECT_EQ(anim->currentAnimation(), "idle");
    EXPECT_EQ(completed.front(), "hit");
}

TEST_F(AnimationFixture, PoseMovesTheVisualAndIsRestored) {
    // The rest pose differs from the defaults on purpose: a player that restored to scale 1 or to
    // white would fail here.
    const Vector3 restPos{1, 2, 0}, restScale{2, 2, 1};
    const Color restColor{0.2f, 0.4f, 0.6f, 0.9f};
    brick->transform().localPosition = restPos;
    brick->transform().localScale = restScale;
    renderer->color = restColor;

    anim->setAnimation("hit", false);
    engine.runSeconds(0.1);
    EXPECT_GT(brick->transform().localScale.x, restScale.x);  // squashed wide
    EXPECT_LT(brick->transform().localScale.y, restScale.y);
    EXPECT_GT(renderer->color.r, restColor.r);  // flashed towards white
    EXPECT_FLOAT_EQ(renderer->color.a, restColor.a);

    // Something else moves the brick meanwhile; that move survives the restore.
    brick->transform().localPosition.y += 3;
    // The total of 0.4 s is past the clip's end. The expected position keeps the extra 3, so the
    // pose has to come off as an offset; writing back a remembered position would lose the move.
    engine.runSeconds(0.3);
    expectNear(brick->transform().localPosition, restPos + Vector3{0, 3, 0});
    expectNear(brick->transform().localScale, restScale);
    expectNear(renderer->color, restColor);
}

TEST_F(AnimationFixture, DisablingMidAnimationRestoresThePose) {
    renderer->color = Color{0, 0, 0, 1};
    anim->setAnimation("idle", true);
    engine.runSeconds(0.1);
    EXPECT_NE(brick->transform().localScale.y, 1.f);
    // A looping clip has no end at which to restore, so disabling must do it, and at once: no
    // frame runs before the checks.
    anim->setEnabled(false);
    expectNear(brick->transform().localScale, Vector3{1, 1, 1});
    expectNear(renderer->color, Color{0, 0, 0, 1});
}

TEST(AnimationPlayerVisual, DrivesTheChildNamedVisual) {
    Engine engine;
    GameObject* gun = GameObject::create("GUN_NORMAL");
    // "Shadow" is created first and has a renderer too, so picking the first child or the first
    // renderer would move the wrong object.
    GameObject* other = GameObject::create("Shadow", gun);
    other->addComponent<SpriteRenderer>();
    GameObject* visual = GameObject::create("Visual", gun);
    auto* r = visual->addComponent<SpriteRenderer>();
    auto* anim = gun->addComponent<AnimationPlayer>();
    anim->addAnimation("attack2", 0.4f, AnimationPose::BOUNCE | AnimationPose::FLASH);
    // Nothing calls setAnimation in this test; the player starts this clip by itself once frames
    // run.
    anim->startAnimation = "attack2";
    anim->startLoop = false;
    engine.runSeconds(0.2);
    EXPECT_EQ(anim->currentAnimation(), "attack2");
    EXPECT_GT(visual->transform().localPosition.y, 0.05f);
    EXPECT_EQ(other->transform().localPosition.y, 0.f);
    EXPECT_EQ(gun->transform().localPosition.y, 0.f);
    // 0.5 s in all, past the 0.4 s clip, so the offset and the flash must both be gone.
    engine.runSeconds(0.3);
    expectNear(visual->transform().localPosition, Vector3{});
    expectNear(r->color, Color{});
}
