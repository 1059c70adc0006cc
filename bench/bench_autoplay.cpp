// Headless autoplay speed: the bot plays a whole campaign level through the real runtime (loading
// scene, board, end screen) exactly as `zintaro --headless --autoplay --level N --seed 1` does.
// Counters: game_s_per_wall_s is simulated game seconds (frames / 60) per wall-clock second of the
// whole run (target: 300 or more); play_game_s_per_wall_s leaves out the fixed start-up and
// shut-down (art, synthesised sounds, scene building, measured by a one-frame run of the same
// command) and so is the speed of the frame loop itself. The process-wide caches (sounds, fonts)
// are warmed by one run first, as in any process after its first level. The level's own result
// line is checked so a broken run cannot look fast.
#include <benchmark/benchmark.h>

#include <chrono>
#include <iostream>
#include <optional>
#include <sstream>

#include "app/CommandLine.h"
#include "app/GameRuntime.h"
#include "platform/io/Json.h"
#include "platform/core/Time.h"

namespace {
struct Timed {
    double wall = 0;
    double gameSeconds = 0;
    std::optional<JsonNode> line;
    int code = 0;
};

Timed runBot(int level, std::optional<long long> frames) {
    CommandLine cl;
    cl.headless = true;
    cl.autoplay = true;
    cl.fresh = true;
    cl.seed = 1;
    cl.level = level;
    cl.frames = frames;
    std::ostringstream line;
    std::streambuf* saved = std::cout.rdbuf(line.rdbuf());
    const auto start = std::chrono::steady_clock::now();
    Timed t;
    t.code = GameRuntime(cl).run();
    t.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout.rdbuf(saved);
    t.gameSeconds = static_cast<double>(Time::frameCount) / 60.0;
    t.line = Json::parse(line.str());
    return t;
}

void BM_AutoplayLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    static bool warmed = false;
    if (!warmed) runBot(level, 1);
    warmed = true;
    double gameSeconds = 0, wallSeconds = 0, fixedSeconds = 0;
    std::string result;
    for (auto _ : state) {
        const Timed fixed = runBot(level, 1);
        const Timed full = runBot(level, std::nullopt);
        if (full.code != 0 || !full.line || !full.line->contains("result")) {
            state.SkipWithError("the autoplay run did not report a result");
            return;
        }
        result = (*full.line)["result"].get<std::string>();
        state.SetIterationTime(full.wall);
        gameSeconds += full.gameSeconds;
        wallSeconds += full.wall;
        fixedSeconds += fixed.wall;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["game_s"] = gameSeconds / n;
    state.counters["startup_ms"] = 1000.0 * fixedSeconds / n;
    state.counters["game_s_per_wall_s"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["play_game_s_per_wall_s"] = wallSeconds > fixedSeconds ? gameSeconds / (wallSeconds - fixedSeconds) : 0;
    state.SetLabel("level " + std::to_string(level) + ": " + result);
}
}  // namespace

BENCHMARK(BM_AutoplayLevel)->Arg(0)->Arg(10)->Arg(29)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
