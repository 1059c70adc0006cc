#include <benchmark/benchmark.h>

#include "art/GameArt.h"
#include "art/Painter.h"
#include "platform/render/Sprite.h"

// Start-up cost of drawing every picture (the budget is half a second).
static void BM_RegisterAllArt(benchmark::State& state) {
    for (auto _ : state) {
        SpriteLibrary::clear();
        benchmark::DoNotOptimize(GameArt::registerAll());
    }
    SpriteLibrary::clear();
}
BENCHMARK(BM_RegisterAllArt)->Unit(benchmark::kMillisecond);

// Baseline in the same run: one anti-aliased 110 px rounded square filled on a 120 px image.
static void BM_FillRoundedSquare(benchmark::State& state) {
    for (auto _ : state) {
        PixelImage img(120, 120);
        Painter p(img);
        p.fill(Path::roundedRect(5, 5, 110, 110, 16), Paint::solid(Color::white()));
        benchmark::DoNotOptimize(img.pixels.data());
    }
}
BENCHMARK(BM_FillRoundedSquare)->Unit(benchmark::kMicrosecond);
