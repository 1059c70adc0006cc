// Headless autoplay speed: the bot plays a whole campaign level through the real runtime (loading
// scene, board, end screen) exactly as `zintaro --headless --autoplay --level N --seed 1` does.
// Registered as bot/level_N for N = 0, 10, 29, 60, 100. Counters: game_s_per_wall_s is the level's
// game seconds (its result line's gameSeconds) per wall-clock second of the whole run (targets:
// 500 on levels 0 and 10, 1500 on 29, 60 and 100); play_game_s_per_wall_s leaves out the fixed start-up and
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
    t.line = Json::parse(line.str());
    // The engine's clock ends with it; the bot's line says how much game time the level took.
    if (t.line && t.line->contains("gameSeconds") && (*t.line)["gameSeconds"].is_number())
        t.gameSeconds = (*t.line)["gameSeconds"].get<double>();
    return t;
}

void autoplayLevel(benchmark::State& state, int level) {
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

[[maybe_unused]] const bool registered = [] {
    for (int level : {0, 10, 29, 60, 100})
        // No arguments or run options: they would be appended to the name scripts look for.
        benchmark::RegisterBenchmark(("bot/level_" + std::to_string(level)).c_str(),
                                     [level](benchmark::State& s) { autoplayLevel(s, level); })
            ->Unit(benchmark::kMillisecond);
    return true;
}();
