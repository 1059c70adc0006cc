// One physics step of 300 balls and 70 static bricks in a walled board: through Physics2D and
// through a bare b2World holding the same bodies. PhysicsStepRatio runs both in turn inside one
// benchmark and reports ours / raw (target: 1.3 or less). step/300_balls/game is a whole engine
// frame of one fixed step instead: physics, every ball's behaviour (fixedUpdate and update, as the
// game's balls have) and contact delivery, against step/300_balls/raw_box2d, the bare world's
// step; step/300_balls/ratio times both in turn and reports game / raw (target: 1.15 or less).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "platform/physics/ArcadeBall.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
constexpr int ballCount = 300;
constexpr float ballRadius = 0.23f;
constexpr float speed = 16.f;
// At 16 units a second a ball travels 16 * 0.02 = 0.32 units per step, more than its radius of
// 0.23, so changing either constant changes the contact load being measured.
constexpr float step = 0.02f;

struct Box {
    float x, y, w, h;
};
struct Ball {
    float x, y, vx, vy;
};

// Each board constructs its own Layout and gets the same bodies, which is what makes the timings
// comparable; a change made here reaches both sides.
struct Layout {
    // Centre and full size of each wall. The inner faces lie at x = -4.2 and 4.2 and at y = -8 and
    // 12 (12.5 less half of 1), and the side walls overlap the other two at the corners, leaving
    // no gap.
    std::vector<Box> walls{{0, 12.5f, 10, 1}, {0, -8.5f, 10, 1}, {-4.7f, 2, 1, 22}, {4.7f, 2, 1, 22}};
    std::vector<Box> bricks;
    std::vector<Ball> balls;
    Layout() {
        // Bricks of 1.1 on a 1.2 grid leave gaps of 0.1, too narrow for a ball 0.46 across. Column
        // centres run from -3.6 to 3.6, so the outer edges stop at 4.15, just inside the walls.
        for (int row = 0; row < 10; ++row)
            for (int col = 0; col < 7; ++col) bricks.push_back({1.2f * col - 3.6f, 0.6f + 1.2f * row, 1.1f, 1.1f});
        // The fixed seed repeats the same draws for every Layout; adding or reordering draws moves
        // all later balls.
        std::mt19937 rng(7);
        // Balls start clear of everything: 3.8 + 0.23 = 4.03 is inside the side walls, and the
        // highest top, -0.4 + 0.23 = -0.17, is below the lowest brick edge at 0.05.
        std::uniform_real_distribution<float> x(-3.8f, 3.8f), y(-7.6f, -0.4f), a(0, 6.2831853f);
        for (int i = 0; i < ballCount; ++i) {
            float t = a(rng);
            balls.push_back({x(rng), y(rng), speed * std::cos(t), speed * std::sin(t)});
        }
    }
};

/// The per-ball work of the game's own balls: a look at the velocity every step (turning the
/// ball along it) and a contact handler.
class BallLike : public Behaviour {
public:
    int contacts = 0;
    void fixedUpdate() override {
        // Looked up on the first step and then kept, so later steps don't pay for the component
        // search. Without a body the velocity counts as zero and the ball is not turned.
        if (!body) body = gameObject()->getComponent<Rigidbody2D>();
        const Vector2 v = body ? body->velocity() : Vector2{};
        // Slow balls keep their last angle. The factor turns radians into degrees: a velocity of
        // (0, 16) gives 90.
        if (v.magnitude() > 4.f) transform().localEulerAngles.z = std::atan2(v.y, v.x) * 57.29578f;
    }
    void onCollisionEnter2D(const Collision2D&) override { ++contacts; }

private:
    Rigidbody2D* body = nullptr;
};

/// The same board built from engine objects and stepped through Physics2D.
class OurBoard {
public:
    // With behaviours off the balls carry no BallLike, which leaves the physics-only benchmarks
    // free of its cost.
    explicit OurBoard(bool behaviours = false) {
        // The engine takes ownership; the kept pointer only lets stepOnce reach the system
        // directly.
        physics = engine.addSystem(std::make_unique<Physics2D>());
        Layout layout;
        GameObject* board = GameObject::create("Board");
        GameObject* bricks = GameObject::create("Bricks", board);
        GameObject* balls = GameObject::create("Balls", board);
        for (const Box& b : layout.walls) box(b, board, "Wall");
        for (const Box& b : layout.bricks) box(b, bricks, "Block");
        for (const Ball& b : layout.balls) {
            GameObject* g = GameObject::create("Ball", balls);
            g->transform().localPosition = {b.x, b.y, 0};
            ArcadeBall::attach(*g, ballRadius)->setVelocity({b.vx, b.vy});
            if (behaviours) g->addComponent<BallLike>();
        }
    }
    // Goes straight to the physics system, bypassing the engine's frame.
    void stepOnce() { physics->fixedStep(step); }
    /// A whole engine frame that runs exactly one fixed step.
    void frameOnce() { engine.frame(step); }

private:
    static void box(const Box& b, GameObject* parent, const char* tag) {
        GameObject* g = GameObject::create(tag, parent);
        g->tag = tag;
        g->transform().localPosition = {b.x, b.y, 0};
        g->addComponent<BoxCollider2D>()->setSize({b.w, b.h});
    }
    Engine engine;
    Physics2D* physics = nullptr;
};

/// The same bodies in a bare Box2D world.
class RawBoard {
public:
    RawBoard() : world(b2Vec2(0, 0)) {
        Layout layout;
        for (const Box& b : layout.walls) box(b);
        for (const Box& b : layout.bricks) box(b);
        b2CircleShape circle;
        // One shape serves all the balls because CreateFixture clones it.
        circle.m_radius = ballRadius;
        for (const Ball& b : layout.balls) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(b.x, b.y);
            def.linearVelocity.Set(b.vx, b.vy);
            def.fixedRotation = true;
            // Sleeping bodies would drop out of the solver and make the raw step look cheaper.
            def.allowSleep = false;
            b2Body* body = world.CreateBody(&def);
            b2FixtureDef fd;
            fd.shape = &circle;
            // Box2D combines friction by geometric mean and restitution by maximum, so the ball's
            // 0 and 1 decide every contact although walls and bricks keep the defaults. The
            // threshold of 0 lets slow hits bounce too.
            fd.friction = 0;
            fd.restitution = 1;
            fd.restitutionThreshold = 0;
            fd.density = 1;
            fd.filter.categoryBits = 0x2;
            // The mask becomes 0xFFFD: it rejects the balls' own category 0x2 but accepts the
            // default category 0x1 of walls and bricks.
            fd.filter.maskBits = 0xFFFF & ~0x2;  // balls never meet balls
            body->CreateFixture(&fd);
        }
    }
    void stepOnce() { world.Step(step, 8, 3); }

private:
    void box(const Box& b) {
        b2BodyDef def;
        // The body type is left at its default, static.
        def.position.Set(b.x, b.y);
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape shape;
        // SetAsBox takes half extents, while Box holds full sizes: a 10 by 1 wall passes 5 and
        // 0.5.
        shape.SetAsBox(b.w / 2, b.h / 2);
        body->CreateFixture(&shape, 1.f);
    }
    b2World world;
};

void BM_PhysicsStepOurs(benchmark::State& state) {
    OurBoard board;
    // Fifty untimed steps, one simulated second, let the balls spread and contacts form before
    // measuring.
    for (int i = 0; i < 50; ++i) board.stepOnce();
    for (auto _ : state) board.stepOnce();
}
BENCHMARK(BM_PhysicsStepOurs)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepRawBox2D(benchmark::State& state) {
    RawBoard board;
    for (int i = 0; i < 50; ++i) board.stepOnce();
    for (auto _ : state) board.stepOnce();
}
BENCHMARK(BM_PhysicsStepRawBox2D)->Unit(benchmark::kMicrosecond);

// Alternates the two boards within each iteration so that machine noise falls on both alike. The
// middle clock reading ends one span and starts the next. The time the library itself reports
// covers both steps; the counters hold the split, e.g. 130 us against 100 us gives a ratio of 1.3.
void BM_PhysicsStepRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    OurBoard ours;
    RawBoard raw;
    for (int i = 0; i < 50; ++i) {
        ours.stepOnce();
        raw.stepOnce();
    }
    Clock::duration oursTime{}, rawTime{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        ours.stepOnce();
        auto t1 = Clock::now();
        raw.stepOnce();
        auto t2 = Clock::now();
        oursTime += t1 - t0;
        rawTime += t2 - t1;
    }
    double n = static_cast<double>(state.iterations());
    double oursUs = std::chrono::duration<double, std::micro>(oursTime).count() / n;
    double rawUs = std::chrono::duration<double, std::micro>(rawTime).count() / n;
    state.counters["ours_us"] = oursUs;
    state.counters["raw_us"] = rawUs;
    state.counters["ratio"] = rawUs > 0 ? oursUs / rawUs : 0;
}
// The longer minimum time averages the ratio over more steps.
BENCHMARK(BM_PhysicsStepRatio)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Uses frameOnce for the warm-up as well, so each BallLike has already cached its body when timing
// starts.
void stepGame(benchmark::State& state) {
    OurBoard board(true);
    for (int i = 0; i < 50; ++i) board.frameOnce();
    for (auto _ : state) board.frameOnce();
}

void stepRaw(benchmark::State& state) {
    RawBoard board;
    for (int i = 0; i < 50; ++i) board.stepOnce();
    for (auto _ : state) board.stepOnce();
}

// Same alternating scheme as BM_PhysicsStepRatio, but our side is a full engine frame with
// behaviours.
void stepRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    OurBoard game(true);
    RawBoard raw;
    for (int i = 0; i < 50; ++i) {
        game.frameOnce();
        raw.stepOnce();
    }
    Clock::duration gameTime{}, rawTime{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        game.frameOnce();
        auto t1 = Clock::now();
        raw.stepOnce();
        auto t2 = Clock::now();
        gameTime += t1 - t0;
        rawTime += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    const double gameUs = std::chrono::duration<double, std::micro>(gameTime).count() / n;
    const double rawUs = std::chrono::duration<double, std::micro>(rawTime).count() / n;
    state.counters["game_us"] = gameUs;
    state.counters["raw_us"] = rawUs;
    state.counters["ratio"] = rawUs > 0 ? gameUs / rawUs : 0;
}

// The initialiser runs during static initialisation, so these benchmarks are registered before
// main starts. Registering by hand allows names with slashes, which the BENCHMARK macro cannot
// take from a function name.
[[maybe_unused]] const bool registered = [] {
    benchmark::RegisterBenchmark("step/300_balls/game", stepGame)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("step/300_balls/raw_box2d", stepRaw)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("step/300_balls/ratio", stepRatio)->Unit(benchmark::kMicrosecond);
    return true;
}();
}  // namespace
