#include <benchmark/benchmark.h>

#include "art/GameMusic.h"
#include "art/GameSounds.h"
#include "platform/audio/AudioClip.h"

// Start-up budget: every sound and both tracks together should stay under 0.3 s.
static void BM_BuildAllSoundsAndMusic(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(GameSounds::buildAll());
}
BENCHMARK(BM_BuildAllSoundsAndMusic)->Unit(benchmark::kMillisecond);

static void BM_BuildMenuMusic(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(GameMusic::menu());
}
BENCHMARK(BM_BuildMenuMusic)->Unit(benchmark::kMillisecond);

static void BM_BuildInGameMusic(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(GameMusic::inGame());
}
BENCHMARK(BM_BuildInGameMusic)->Unit(benchmark::kMillisecond);
