#include "platform/render/RenderDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/Sprite.h"

namespace {
std::uint8_t channel(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
}  // namespace

namespace {
// A remembered place may be on a display that is gone: only a corner inside some display counts.
bool onSomeDisplay(Vector2 corner) {
    const int displays = SDL_GetNumVideoDisplays();
    for (int i = 0; i < displays; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayBounds(i, &r) != 0) continue;
        if (corner.x >= r.x && corner.x < r.x + r.w && corner.y >= r.y && corner.y < r.y + r.h) return true;
    }
    return false;
}
}  // namespace

std::unique_ptr<RenderDevice> RenderDevice::createWindow(int width, int height, const std::string& title,
                                                         std::optional<Vector2> position, bool fullscreen) {
    std::unique_ptr<RenderDevice> d(new RenderDevice());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::error(std::string("video start failed: ") + SDL_GetError());
        return nullptr;
    }
    d->videoStarted = true;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (position && onSomeDisplay(*position)) {
        x = static_cast<int>(position->x);
        y = static_cast<int>(position->y);
    }
    d->window = SDL_CreateWindow(title.c_str(), x, y, width, height,
                                 SDL_WINDOW_RESIZABLE | (fullscreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u));
    if (!d->window) {
        Log::error(std::string("window creation failed: ") + SDL_GetError());
        return nullptr;
    }
    d->windowedW = width;
    d->windowedH = height;
    if (fullscreen) SDL_GetWindowPosition(d->window, &d->windowedX, &d->windowedY);
    else d->rememberWindowed();
    // No vsync: the runner paces frames itself.
    d->renderer = SDL_CreateRenderer(d->window, -1, SDL_RENDERER_ACCELERATED);
    if (!d->renderer) d->renderer = SDL_CreateRenderer(d->window, -1, SDL_RENDERER_SOFTWARE);
    if (!d->renderer) {
        Log::error(std::string("renderer creation failed: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(d->renderer, SDL_BLENDMODE_BLEND);
    return d;
}

std::unique_ptr<RenderDevice> RenderDevice::createHeadless(int width, int height) {
    std::unique_ptr<RenderDevice> d(new RenderDevice());
    d->target = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_RGBA8888);
    if (!d->target) {
        Log::error(std::string("surface creation failed: ") + SDL_GetError());
        return nullptr;
    }
    d->renderer = SDL_CreateSoftwareRenderer(d->target);
    if (!d->renderer) {
        Log::error(std::string("software renderer creation failed: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(d->renderer, SDL_BLENDMODE_BLEND);
    return d;
}

RenderDevice::~RenderDevice() {
    for (auto& [sprite, t] : sprites)
        if (t.texture) SDL_DestroyTexture(t.texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vector2 RenderDevice::outputSize() const {
    int w = 0, h = 0;
    if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void RenderDevice::clear(Color c) {
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, channel(c.r), channel(c.g), channel(c.b), 255);
    SDL_RenderClear(renderer);
}

void RenderDevice::setClip(const ScreenClip& clip) {
    if (!clip.active) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    SDL_Rect r{static_cast<int>(clip.rect.min.x), static_cast<int>(clip.rect.min.y),
               static_cast<int>(clip.rect.max.x - clip.rect.min.x + 0.5f), static_cast<int>(clip.rect.max.y - clip.rect.min.y + 0.5f)};
    // An empty SDL clip rectangle means "no clipping", so an empty mask clips to a pixel off screen.
    if (r.w <= 0 || r.h <= 0) r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer, &r);
}

void RenderDevice::drawTriangles(SDL_Texture* texture, const std::vector<Vertex2D>& vertices) {
    if (vertices.empty()) return;
    xy.resize(vertices.size() * 2);
    uv.resize(vertices.size() * 2);
    rgba.resize(vertices.size() * 4);
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex2D& v = vertices[i];
        xy[i * 2] = v.position.x;
        xy[i * 2 + 1] = v.position.y;
        uv[i * 2] = v.uv.x;
        uv[i * 2 + 1] = v.uv.y;
        rgba[i * 4] = channel(v.color.r);
        rgba[i * 4 + 1] = channel(v.color.g);
        rgba[i * 4 + 2] = channel(v.color.b);
        rgba[i * 4 + 3] = channel(v.color.a);
    }
    int n = static_cast<int>(vertices.size());
    if (SDL_RenderGeometryRaw(renderer, texture, xy.data(), 2 * sizeof(float), reinterpret_cast<const SDL_Color*>(rgba.data()),
                              4, texture ? uv.data() : nullptr, 2 * sizeof(float), n, nullptr, 0, 0) != 0) {
        static bool reported = false;
        if (!reported) Log::error(std::string("drawing failed: ") + SDL_GetError());
        reported = true;
    }
}

bool RenderDevice::drawTexturedRect(SDL_Texture* texture, const Affine2D& m, const UIRect& r, Vector2 uv0, Vector2 uv1, Color c) {
    Vector2 p00 = m.apply(r.min);
    Vector2 ex = m.apply({r.max.x, r.min.y}) - p00;  // frame +x on screen
    Vector2 ey = m.apply({r.min.x, r.max.y}) - p00;  // frame +y on screen (texture up)
    float w = ex.magnitude(), h = ey.magnitude();
    if (w < 1e-4f || h < 1e-4f) return true;  // nothing to see
    if (std::fabs(Vector2::dot(ex, ey)) > 1e-3f * w * h) return false;
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    int flip = SDL_FLIP_NONE;
    if (uv0.x > uv1.x) {
        std::swap(uv0.x, uv1.x);
        flip |= SDL_FLIP_HORIZONTAL;
    }
    SDL_Rect src{static_cast<int>(std::lround(uv0.x * tw)), static_cast<int>(std::lround(uv0.y * th)), 0, 0};
    src.w = static_cast<int>(std::lround(uv1.x * tw)) - src.x;
    src.h = static_cast<int>(std::lround(uv1.y * th)) - src.y;
    if (src.w <= 0 || src.h <= 0) return true;
    float angle = std::atan2(ex.y, ex.x);
    // The copy's downward axis after turning by `angle`; the texture's down is the frame's -y.
    Vector2 down{-std::sin(angle), std::cos(angle)};
    if (Vector2::dot(down, ey) > 0) flip |= SDL_FLIP_VERTICAL;
    Vector2 centre = m.apply({(r.min.x + r.max.x) * 0.5f, (r.min.y + r.max.y) * 0.5f});
    SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    SDL_SetTextureColorMod(texture, channel(c.r), channel(c.g), channel(c.b));
    SDL_SetTextureAlphaMod(texture, channel(c.a));
    SDL_RenderCopyExF(renderer, texture, &src, &dst, angle * 180.0 / 3.14159265358979323846, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    return true;
}

SDL_Texture* RenderDevice::spriteTexture(const Sprite& sprite) {
    SpriteTexture& t = sprites[&sprite];
    // A sprite freed and another made at the same address shows as a different path or size.
    bool stale = t.revision != sprite.revision || t.path != sprite.path || t.width != sprite.image.width ||
                 t.height != sprite.image.height;
    if (!stale) return t.failed ? nullptr : t.texture;
    if (t.texture) SDL_DestroyTexture(t.texture);
    t = {};
    t.revision = sprite.revision;
    t.path = sprite.path;
    t.width = sprite.image.width;
    t.height = sprite.image.height;
    const PixelImage& img = sprite.image;
    if (img.width <= 0 || img.height <= 0 || img.pixels.size() < static_cast<size_t>(img.width) * img.height) {
        t.failed = true;
        Log::warning("sprite has no pixels: " + sprite.path);
        return nullptr;
    }
    // 0xRRGGBBAA in a native integer is exactly SDL's packed RGBA8888.
    t.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
    if (!t.texture || SDL_UpdateTexture(t.texture, nullptr, img.pixels.data(), img.width * 4) != 0) {
        Log::error("sprite upload failed: " + sprite.path + ": " + SDL_GetError());
        if (t.texture) SDL_DestroyTexture(t.texture);
        t.texture = nullptr;
        t.failed = true;
        return nullptr;
    }
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    return t.texture;
}

void RenderDevice::present() {
    if (window) SDL_RenderPresent(renderer);
}

void RenderDevice::toggleFullscreen() {
    if (!window) return;
    const bool full = isFullscreen();
    if (!full) rememberWindowed();
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool RenderDevice::isFullscreen() const {
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void RenderDevice::rememberWindowed() {
    SDL_GetWindowPosition(window, &windowedX, &windowedY);
    SDL_GetWindowSize(window, &windowedW, &windowedH);
}

void RenderDevice::windowedGeometry(int& x, int& y, int& width, int& height) const {
    if (window && !isFullscreen()) {
        SDL_GetWindowPosition(window, &x, &y);
        SDL_GetWindowSize(window, &width, &height);
        return;
    }
    x = windowedX;
    y = windowedY;
    width = windowedW;
    height = windowedH;
}

SDL_Surface* RenderDevice::capture() {
    Vector2 size = outputSize();
    int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    SDL_RenderFlush(renderer);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch) != 0) {
        Log::error(std::string("reading the frame failed: ") + SDL_GetError());
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}

std::uint32_t RenderDevice::readPixel(int x, int y) {
    Vector2 size = outputSize();
    if (x < 0 || y < 0 || x >= size.x || y >= size.y) return 0;
    SDL_RenderFlush(renderer);
    SDL_Rect r{x, y, 1, 1};
    std::uint32_t pixel = 0;
    if (SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_RGBA8888, &pixel, 4) != 0) return 0;
    return pixel;
}
