// One game frame of the bonus mode while its stream of balls runs (one ball every 0.064 s, about
// 15 a second, 60 in the pool), against the same scene with the stream held back. The wall's clock
// is held so the round never ends; the gun points 20 degrees left so balls bounce through the wall.
// Counters: balls in flight on average, bricks standing at the end, and the ratio stream / still
// (BM_BonusModeStepRatio, both measured in turn in one benchmark).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "foundation/DontDestroyOnload.h"
#include "foundation/Mode.h"
#include "foundation/SaveGame.h"
#include "modes/GameplayControllerBonus.h"
#include "modes/JoysticksBonus.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Physics2D.h"
#include "scenes/BonusScene.h"
#include "services/BridgeController.h"
#include "services/TestAd.h"

namespace {
class BonusRun {
public:
    explicit BonusRun(bool stream) {
        Random::seed(5);
        engine.addSystem(std::make_unique<Physics2D>());
        GameObject* p = GameObject::create("Persistent", engine.scenes().persistentScene());
        p->addComponent<DontDestroyOnload>();
        p->addComponent<SaveGame>();
        p->addComponent<Mode>();
        p->addComponent<BridgeController>();
        p->addComponent<TestAd>();
        engine.runFrames(1);
        engine.scenes().registerScene(BonusScene::name, BonusScene::build);
        engine.scenes().loadImmediately(BonusScene::name);
        engine.runFrames(1);
        auto* gc = GameplayControllerBonus::instance;
        gc->delayDownBlock = 0;
        if (stream) gc->play();
        JoysticksBonus::instance->bow->transform().localEulerAngles = {0, 0, 20};
        engine.runSeconds(4.0);  // the stream reaches its steady state
    }
    void frame() { engine.runFrames(1); }
    int ballsInFlight() const {
        int n = 0;
        for (GameObject* b : JoysticksBonus::instance->ballList->childList())
            if (b->activeSelf()) ++n;
        return n;
    }
    int bricks() const { return GameplayControllerBonus::instance->countBlocks; }

private:
    Engine engine;
};

void BM_BonusModeStep(benchmark::State& state) {
    BonusRun run(state.range(0) == 1);
    double balls = 0;
    for (auto _ : state) {
        run.frame();
        balls += run.ballsInFlight();
    }
    state.counters["balls"] = balls / static_cast<double>(state.iterations());
    state.counters["bricks"] = run.bricks();
    state.SetLabel(state.range(0) == 1 ? "stream" : "still");
}

void BM_BonusModeStepRatio(benchmark::State& state) {
    using clock = std::chrono::steady_clock;
    double streamSeconds = 0, stillSeconds = 0;
    std::unique_ptr<BonusRun> stream = std::make_unique<BonusRun>(true);
    // Two engines cannot run at once: each part keeps its own, measured in turn.
    for (auto _ : state) {
        auto t0 = clock::now();
        stream->frame();
        streamSeconds += std::chrono::duration<double>(clock::now() - t0).count();
    }
    const double balls = stream->ballsInFlight();
    stream.reset();
    BonusRun still(false);
    for (int i = 0; i < static_cast<int>(state.iterations()); ++i) {
        auto t0 = clock::now();
        still.frame();
        stillSeconds += std::chrono::duration<double>(clock::now() - t0).count();
    }
    state.counters["ratio"] = stillSeconds > 0 ? streamSeconds / stillSeconds : 0;
    state.counters["balls"] = balls;
}
}  // namespace

BENCHMARK(BM_BonusModeStep)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BonusModeStepRatio)->Unit(benchmark::kMicrosecond)->Iterations(3000);
