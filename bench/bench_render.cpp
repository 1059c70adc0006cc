// The play scene's drawing with 300 balls spread over the board, against a plain SDL loop that
// draws the same ball and trail pictures at the same on-screen sizes on the same kind of software
// renderer (render/300_balls/game and render/300_balls/raw_sdl), and the first frame of a freshly
// built scene with every texture still to upload (scene/first_frame/Menu, .../Gameplay).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "art/GameArt.h"
#include "board/GameplayController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UIPointerRouter.h"
#include "scenes/LoadingScene.h"
#include "scenes/Scenes.h"

namespace {
constexpr int ballCount = 300;

void ensureArt() {
    static const bool painted = [] {
        GameArt::registerAll();
        return true;
    }();
    (void)painted;
}

/// A headless game as the runtime sets it up: input, physics, drawing, the run-long objects.
struct Game {
    Engine engine;
    RenderSystem* render = nullptr;
    Game() {
        ensureArt();
        engine.addSystem(UIPointerRouter::makeInput());
        engine.addSystem(std::make_unique<Physics2D>());
        RenderConfig rc;
        rc.drawEveryFrame = false;
        render = engine.addSystem(std::make_unique<RenderSystem>(rc));
        registerScenes(engine.scenes());
        {
            Engine::BuildScope scope;
            LoadingScene::buildPersistent(engine.scenes().persistentScene());
        }
        engine.runFrames(1);
    }
};

/// The play scene of level 20 with 300 balls of the gun's type placed over the board, still.
struct BallBoard : Game {
    std::vector<GameObject*> balls;
    BallBoard() {
        engine.scenes().loadImmediately("Gameplay");
        engine.runSeconds(8);  // the chapter's spin and entrance
        auto* gc = GameplayController::instance;
        Random::seed(3);
        for (int i = 0; i < ballCount && gc; ++i) {
            GameObject* b = gc->createBullet(0, {Random::rangeFloat(-3.8f, 3.8f), Random::rangeFloat(-6.f, 6.f)});
            if (!b) break;
            b->transform().localEulerAngles.z = Random::rangeFloat(0, 360);
            balls.push_back(b);
        }
        render->drawFrame();  // textures uploaded once, as after the first frame of a level
    }
};

/// What a ball shows on screen: its own picture and its trail's, with their screen rectangles.
struct Draw {
    const Sprite* sprite;
    SDL_FRect rect;
    double angle;
    Uint8 alpha;
};

std::vector<Draw> ballDraws(const BallBoard& board) {
    std::vector<Draw> out;
    Camera* cam = Camera::main();
    const Vector2 screen = board.render->screenSize();
    for (GameObject* b : board.balls) {
        b->walk([&](GameObject& g) {
            auto* sr = g.getComponent<SpriteRenderer>();
            if (!sr || !sr->sprite || !g.activeInHierarchy() || !cam) return;
            const Vector2 size = sr->size == Vector2{} ? Vector2{sr->sprite->image.width / sr->sprite->pixelsPerUnit,
                                                                 sr->sprite->image.height / sr->sprite->pixelsPerUnit}
                                                       : sr->size;
            const Vector3 p = g.transform().position();
            const Vector2 c = cam->worldToScreen({p.x, p.y}, screen);
            const Vector2 corner = cam->worldToScreen({p.x + size.x, p.y + size.y}, screen);
            const float w = std::fabs(corner.x - c.x) * std::fabs(g.transform().lossyScale().x);
            const float h = std::fabs(corner.y - c.y) * std::fabs(g.transform().lossyScale().y);
            out.push_back({sr->sprite, {c.x - w / 2, c.y - h / 2, w, h}, -g.transform().rotationZ(),
                           static_cast<Uint8>(std::lround(255 * sr->color.a))});
        });
    }
    return out;
}

/// A software renderer on a surface of the game's size, drawing the given pictures and nothing else.
class RawSdl {
public:
    RawSdl(int w, int h, const std::vector<Draw>& draws) : draws(draws) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        for (const Draw& d : draws) {
            if (textureOf(d.sprite)) continue;
            const PixelImage& img = d.sprite->image;
            SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
            SDL_UpdateTexture(t, nullptr, img.pixels.data(), img.width * 4);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            textures.push_back({d.sprite, t});
        }
    }
    ~RawSdl() {
        for (auto& [s, t] : textures) SDL_DestroyTexture(t);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void frame() {
        SDL_SetRenderDrawColor(renderer, 20, 24, 40, 255);
        SDL_RenderClear(renderer);
        for (const Draw& d : draws) {
            SDL_Texture* t = textureOf(d.sprite);
            SDL_SetTextureAlphaMod(t, d.alpha);
            SDL_RenderCopyExF(renderer, t, nullptr, &d.rect, d.angle, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderFlush(renderer);
    }

private:
    SDL_Texture* textureOf(const Sprite* s) const {
        for (auto& [sprite, t] : textures)
            if (sprite == s) return t;
        return nullptr;
    }
    std::vector<Draw> draws;
    std::vector<std::pair<const Sprite*, SDL_Texture*>> textures;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

void renderGame(benchmark::State& state) {
    BallBoard board;
    for (auto _ : state) board.render->drawFrame();
    state.counters["balls"] = static_cast<double>(board.balls.size());
}

void renderRaw(benchmark::State& state) {
    std::vector<Draw> draws;
    Vector2 screen;
    {
        BallBoard board;
        draws = ballDraws(board);
        screen = board.render->screenSize();
    }
    RawSdl raw(static_cast<int>(screen.x), static_cast<int>(screen.y), draws);
    for (auto _ : state) raw.frame();
    state.counters["draws"] = static_cast<double>(draws.size());
}

// The scene is built and drawn once on a renderer that has uploaded nothing yet, as the player's
// first frame of it is; the build is included, the engine's own start-up is not.
void firstFrame(benchmark::State& state, const char* scene) {
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>();
        state.ResumeTiming();
        game->engine.scenes().loadImmediately(scene);
        game->engine.runFrames(1);
        game->render->drawFrame();
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}

[[maybe_unused]] const bool registered = [] {
    benchmark::RegisterBenchmark("render/300_balls/game", renderGame)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("render/300_balls/raw_sdl", renderRaw)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("scene/first_frame/Menu", [](benchmark::State& s) { firstFrame(s, "Menu"); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("scene/first_frame/Gameplay", [](benchmark::State& s) { firstFrame(s, "Gameplay"); })
        ->Unit(benchmark::kMillisecond);
    return true;
}();
}  // namespace
