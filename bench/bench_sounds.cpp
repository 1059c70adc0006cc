#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "art/GameMusic.h"
#include "art/GameSounds.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/MixBus.h"

// Start-up budget: every sound and both tracks together should stay under 0.3 s. The clips are
// lazy, so each one is made to render here; otherwise only the table would be measured.
static void BM_BuildAllSoundsAndMusic(benchmark::State& state) {
    for (auto _ : state)
        for (const auto& clip : GameSounds::buildAll()) benchmark::DoNotOptimize(clip->samples().data());
}
BENCHMARK(BM_BuildAllSoundsAndMusic)->Unit(benchmark::kMillisecond);

// The 32 effects alone: what the first sound of a run costs.
static void BM_BuildAllSounds(benchmark::State& state) {
    for (auto _ : state) {
        auto all = GameSounds::buildAll();
        for (int i = 0; i < GameSounds::soundCount; ++i) benchmark::DoNotOptimize(all[static_cast<std::size_t>(i)]->samples().data());
    }
}
BENCHMARK(BM_BuildAllSounds)->Unit(benchmark::kMillisecond);

static void BM_BuildMenuMusic(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(GameMusic::menu());
}
BENCHMARK(BM_BuildMenuMusic)->Unit(benchmark::kMillisecond);

static void BM_BuildInGameMusic(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(GameMusic::inGame());
}
BENCHMARK(BM_BuildInGameMusic)->Unit(benchmark::kMillisecond);

// The bus runs on the audio thread once per device buffer (1024 stereo frames, 23 ms of sound).
static void BM_MixBusBuffer(benchmark::State& state) {
    std::vector<float> buffer(2048);
    MixBus bus;
    float phase = 0;
    for (auto _ : state) {
        // A loud input keeps the limiter working: the costly path.
        for (float& s : buffer) s = 2.f * std::sin(phase += 0.05f);
        bus.process(buffer.data(), 1024);
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_MixBusBuffer)->Unit(benchmark::kMicrosecond);
