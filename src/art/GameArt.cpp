/*
 * Builds the game's pictures at start-up and offers two debugging outputs, a contact sheet and a
 * PNG writer. Each family appends jobs to one list, worker threads run their draw functions into a
 * parallel list of images, and the calling thread then hands the images to SpriteLibrary. The
 * contact sheet reads from that library, so it shows pictures only after registration has run.
 */
#include "art/GameArt.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "art/ArtJob.h"
#include "art/ArtPaths.h"
#include "art/Painter.h"
#include "art/TextRasteriser.h"
#include "platform/core/Log.h"
#include "platform/render/ImageLibrary.h"

int GameArt::registerAll() {
    auto start = std::chrono::steady_clock::now();
    // Jobs keep a pointer to this object, so it has to outlive the drawing; the joins below
    // guarantee that.
    TextRasteriser fonts;
    std::vector<ArtJob> jobs;
    bricks(jobs);
    balls(jobs, fonts);
    guns(jobs);
    effects(jobs);
    ui(jobs, fonts);
    meta(jobs);
    menu(jobs);
    modes(jobs);

    // Every drawing is independent and pure, so they share out over a few workers; the
    // sprites are registered afterwards on this thread in a fixed order.
    std::vector<PixelImage> images(jobs.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The atomic increment hands each index to exactly one worker, so slow pictures do not
        // hold up a fixed share of the list.
        for (std::size_t i = next++; i < jobs.size(); i = next++) images[i] = jobs[i].draw();
    };
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into one
    // worker.
    unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread is itself a worker.
    for (unsigned k = 1; k < workers; ++k) threads.emplace_back(work);
    work();
    // Images must not be moved out until all workers have finished writing them.
    for (auto& t : threads) t.join();

    for (std::size_t i = 0; i < jobs.size(); ++i) {
        Sprite* s = SpriteLibrary::add(jobs[i].path, std::move(images[i]), jobs[i].pixelsPerUnit, jobs[i].pivot);
        for (float& b : s->border) b = jobs[i].border;
    }
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    Log::info("art: " + std::to_string(jobs.size()) + " pictures drawn in " + std::to_string(static_cast<int>(std::lround(ms))) +
              " ms on " + std::to_string(workers) + " threads");
    return static_cast<int>(jobs.size());
}

PixelImage GameArt::contactSheet(int columns, int cell, const std::string& prefix) {
    std::vector<std::string> paths;
    for (auto& path : ArtPaths::all())
        if (path.starts_with(prefix)) paths.push_back(path);
    columns = std::max(1, columns);
    // Rounds up, so 25 pictures in 12 columns take 3 rows.
    const int rows = (static_cast<int>(paths.size()) + columns - 1) / columns;
    PixelImage sheet(columns * cell, rows * cell, 0x141A2EFF);
    Painter p(sheet);
    for (int i = 0; i < static_cast<int>(paths.size()); ++i) {
        const int cx = (i % columns) * cell, cy = (i / columns) * cell;
        // A slightly lighter tile per picture shows each picture's extent.
        for (int y = 2; y < cell - 2; ++y)
            for (int x = 2; x < cell - 2; ++x) sheet.at(cx + x, cy + y) = 0x1E2642FF;
        const Sprite* s = SpriteLibrary::find(paths[i]);
        // A picture that is not registered, or is empty, leaves its tile blank but keeps its place
        // in the grid.
        if (!s || s->image.width == 0) continue;
        const PixelImage& src = s->image;
        // The cap at 1 means small pictures are never enlarged. In a 128 pixel cell, a source 240
        // pixels wide and high gets k = 0.5 and becomes 120.
        float k = std::min(1.f, static_cast<float>(cell - 8) / std::max(src.width, src.height));
        int w = std::max(1, static_cast<int>(src.width * k)), h = std::max(1, static_cast<int>(src.height * k));
        PixelImage scaled(w, h);
        // Box filter over the source pixels each destination pixel covers (alpha-weighted colour).
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // At least one source column is sampled, even if rounding makes both ends equal.
                int x0 = static_cast<int>(x / k), x1 = std::max(x0 + 1, static_cast<int>((x + 1) / k));
                int y0 = static_cast<int>(y / k), y1 = std::max(y0 + 1, static_cast<int>((y + 1) / k));
                float r = 0, g = 0, b = 0, a = 0;
                int n = 0;
                for (int sy = y0; sy < std::min(y1, src.height); ++sy)
                    for (int sx = x0; sx < std::min(x1, src.width); ++sx) {
                        Color c = Painter::unpack(src.at(sx, sy));
                        // Weighting by alpha keeps the colour of transparent pixels out of the
                        // average: one opaque red and one clear pixel give pure red at half alpha.
                        r += c.r * c.a;
                        g += c.g * c.a;
                        b += c.b * c.a;
                        a += c.a;
                        ++n;
                    }
                // Skipping here also prevents a division by zero alpha.
                if (n == 0 || a <= 0) continue;
                scaled.at(x, y) = Painter::pack({r / a, g / a, b / a, a / n});
            }
        p.drawImage(scaled, cx + (cell - w) / 2, cy + (cell - h) / 2);
    }
    return sheet;
}

bool GameArt::savePng(const PixelImage& image, const std::string& path) {
    // This format holds red in the highest byte and alpha in the lowest, the same order as the
    // sheet's colour constants, so pixels are copied as whole words.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA8888);
    if (!surface) {
        Log::warning("art: no surface for " + path + " (" + SDL_GetError() + ")");
        return false;
    }
    SDL_LockSurface(surface);
    for (int y = 0; y < image.height; ++y) {
        // Rows are stepped by pitch in bytes, since a surface may pad them beyond the image width.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < image.width; ++x) row[x] = image.at(x, y);
    }
    SDL_UnlockSurface(surface);
    bool ok = ImageLibrary::savePng(surface, path.c_str()) == 0;
    if (!ok) Log::warning("art: could not write " + path + " (" + SDL_GetError() + ")");
    SDL_FreeSurface(surface);
    return ok;
}
